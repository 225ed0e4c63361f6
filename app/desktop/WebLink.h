#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Problem.h"

namespace desktop {

/// Why a link is not one the game opens, or no problem: only http and https links without spaces or
/// control characters. Neither a desktop nor a browser has an app for store links such as market://,
/// so those fail at once and the caller can fall back to the web page.
engine::Problem WhyNotAWebLink(std::string_view url);

}  // namespace desktop
