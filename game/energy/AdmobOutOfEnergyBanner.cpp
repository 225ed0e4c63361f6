/*
 * Runs the life of one top banner ad: creation, loading with limited retries, hiding and
 * destruction. ShowBannerAd ties the load events to this component; a failure goes back through
 * Load until the retry count is reached, and a success clears the count.
 */
#include "game/energy/AdmobOutOfEnergyBanner.h"

#include <optional>
#include <string>

#include "game/ads/AdmobStatic.h"
#include "game/ads/ConsentBasedAdRequest.h"
#include "platform/ads/Bind.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace game {

void AdmobOutOfEnergyBanner::Describe(engine::TypeBuilder<AdmobOutOfEnergyBanner>& type) {
    type.Operation("ShowBannerAd", &AdmobOutOfEnergyBanner::ShowBannerAd)
        .Operation("HideBannerAd", &AdmobOutOfEnergyBanner::HideBannerAd)
        .Operation("HandleOnBannerAdLoaded", &AdmobOutOfEnergyBanner::HandleOnBannerAdLoaded);
}

void AdmobOutOfEnergyBanner::ShowBannerAd() {
    DropBanner();
    banner_ = ads::Sdk().CreateTopBanner(AdmobStatic::bannerAdUnitId());
    // The handlers are set before the load starts, so its result finds them in place.
    banner_->SetEvents({
        .loaded = ads::WhileAlive(*this, [](AdmobOutOfEnergyBanner& self) { self.HandleOnBannerAdLoaded(); }),
        .failedToLoad = ads::WhileAlive(
            *this,
            [](AdmobOutOfEnergyBanner& self, const ads::AdError& error) { self.HandleOnBannerAdLoadFailed(error); }),
    });
    Load();
}

void AdmobOutOfEnergyBanner::HideBannerAd() {
    if (banner_) banner_->Hide();
}

void AdmobOutOfEnergyBanner::HandleOnBannerAdLoaded() { retryCount_ = 0; }

void AdmobOutOfEnergyBanner::HandleOnBannerAdLoadFailed(const ads::AdError&) {
    ++retryCount_;
    // With a retry count of 3, the first and second failures in a row load again and the third
    // does not.
    if (retryCount_ < AdmobStatic::bannerAdRetryCount) Load();
}

void AdmobOutOfEnergyBanner::OnDestroy() {
    HideBannerAd();
    DropBanner();
}

void AdmobOutOfEnergyBanner::Load() {
    const std::optional<ads::AdRequest> request = ConsentBasedAdRequest();
    // Without a request no load starts, which also ends a run of retries.
    if (!request || !banner_) return;
    banner_->Load(*request);
}

void AdmobOutOfEnergyBanner::DropBanner() {
    if (!banner_) return;
    try {
        banner_->Destroy();
    } catch (const ads::AdSdkFailure& failure) {
        // A banner that went bad is let go all the same.
        engine::Service<engine::Log>::Get().Write(std::string("AdmobOutOfEnergyBanner: ") + failure.what());
    }
    // An empty banner_ is what Load and HideBannerAd test for, and it turns a second drop into a
    // no-op.
    banner_.reset();
}

}  // namespace game
