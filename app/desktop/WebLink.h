#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace desktop {

/// Why a link is not one the game opens, or nullopt: only http and https links without spaces or
/// control characters. Neither a desktop nor a browser has an app for store links such as market://,
/// so those fail at once and the caller can fall back to the web page.
std::optional<std::string> WhyNotAWebLink(std::string_view url);

}  // namespace desktop
