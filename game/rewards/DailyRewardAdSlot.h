#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "game/ads/AdmobStatic.h"
#include "game/ads/ConsentBasedAdRequest.h"
#include "game/ads/HeldAd.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/Bind.h"
#include "platform/ads/Sdk.h"

namespace game {

/// One kind of ad the daily reward gate preloads (Ad: ads::RewardedAd or ads::InterstitialAd): the
/// ad it holds, whether a load is out and the failed loads since the count was reset. The slot
/// loads, holds and drops the ad; the gate's rules read and set the flag and the count.
template <class Ad>
class DailyRewardAdSlot {
public:
    DailyRewardAdSlot() = default;
    DailyRewardAdSlot(const DailyRewardAdSlot&) = delete;
    DailyRewardAdSlot& operator=(const DailyRewardAdSlot&) = delete;

    bool loading = false;
    std::int32_t retryCount = 0;

    /// Whether the held ad can be shown; an unusable one is dropped.
    bool Loaded() { return KeepIfShowable(ad_); }
    /// The held ad, once Loaded() has said so.
    Ad& Held() { return *ad_; }
    /// Destroys the held ad, ignoring the SDK's errors, and lets it go.
    void Drop() {
        if (ad_) DestroyQuietly(*ad_);
        ad_.reset();
    }

    /// Starts a load of the slot's kind unless one is out; an ad already at hand only resets the
    /// count, and without consent nothing starts. Its outcome reaches owner's loaded or failed hook
    /// once, while owner lives, with loading clear; a loaded ad carries events by then.
    template <class Owner>
    void Load(Owner& owner, ads::FullScreenEvents events, void (Owner::*loaded)(), void (Owner::*failed)()) {
        if (loading) return;
        if (Loaded()) {
            retryCount = 0;
            return;
        }
        Drop();
        const std::optional<ads::AdRequest> request = ConsentBasedAdRequest();
        if (!request) return;
        loading = true;
        // The slot is a member of owner, so it is alive whenever WhileAlive lets the answer through.
        auto done = ads::WhileAlive(owner, [this, events = std::move(events), loaded, failed](
                                               Owner& self, std::shared_ptr<Ad> ad, std::optional<ads::AdError> error) {
            if (!loading) {
                // A completion repeated by the SDK: its ad is ours all the same, and unwanted.
                if (ad) DestroyQuietly(*ad);
                return;
            }
            loading = false;
            if (!ad || error) {
                if (ad) DestroyQuietly(*ad);
                (self.*failed)();
                return;
            }
            ad->SetFullScreenEvents(events);
            ad_ = std::move(ad);
            (self.*(Loaded() ? loaded : failed))();
        });
        if constexpr (std::is_same_v<Ad, ads::RewardedAd>) {
            ads::Sdk().LoadRewarded(AdmobStatic::rewardedAdUnitId(), *request, std::move(done));
        } else {
            ads::Sdk().LoadInterstitial(AdmobStatic::interstitialAdUnitId(), *request, std::move(done));
        }
    }

private:
    std::shared_ptr<Ad> ad_;
};

}  // namespace game
