#pragma once

namespace game {

/// Makes the ad and consent component types known to content files.
void RegisterAdsTypes();

}  // namespace game
