#pragma once

#include <exception>
#include <memory>

#include "platform/ads/AdsSdk.h"

namespace game {

/// The SDK may throw while destroying an ad that went bad; the ad is let go either way.
inline void DestroyQuietly(ads::FullScreenAd& ad) {
    try {
        ad.Destroy();
    } catch (const std::exception&) {
    }
}

/// Whether a held ad can be shown. One that cannot is destroyed and dropped; one the SDK cannot
/// even be asked about is only dropped.
template <class Ad>
bool KeepIfShowable(std::shared_ptr<Ad>& ad) {
    if (!ad) return false;
    try {
        if (ad->CanShow()) return true;
    } catch (const std::exception&) {
        ad.reset();
        return false;
    }
    DestroyQuietly(*ad);
    ad.reset();
    return false;
}

}  // namespace game
