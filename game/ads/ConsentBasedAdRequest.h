#pragma once

#include <optional>

#include "platform/ads/AdsSdk.h"

namespace game {

/// The request every ad loader sends, from the saved consent: plain for personalised ads, with
/// "npa" = "1" for non-personalised ones, none at all without consent (the loader then stops).
std::optional<ads::AdRequest> ConsentBasedAdRequest();

}  // namespace game
