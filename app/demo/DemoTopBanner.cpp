/*
 * Shows a top banner through the ads SDK and passes the outcome on as scene events. The banner is
 * created on the first permitted ShowBanner, kept through HideBanner for later loads, and given up
 * in OnDestroy. Without a consented request nothing reaches the SDK and onFailedToLoad is raised
 * at once.
 */
#include "app/demo/DemoTopBanner.h"

#include <string>

#include "game/ads/AdmobStatic.h"
#include "game/ads/ConsentBasedAdRequest.h"
#include "platform/ads/Bind.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace demo {

void DemoTopBanner::Describe(engine::TypeBuilder<DemoTopBanner>& type) {
    type.Field("onLoaded", &DemoTopBanner::onLoaded)
        .Field("onFailedToLoad", &DemoTopBanner::onFailedToLoad)
        .Operation("ShowBanner", &DemoTopBanner::ShowBanner)
        .Operation("HideBanner", &DemoTopBanner::HideBanner);
}

void DemoTopBanner::ShowBanner() {
    const std::optional<ads::AdRequest> request = game::ConsentBasedAdRequest();
    if (!request) {
        engine::Service<engine::Log>::Get().Write("DemoTopBanner: no consent to request a banner");
        onFailedToLoad.Invoke();
        return;
    }
    // The events are attached once, with the creation, so a repeated ShowBanner only loads again.
    if (!banner_) {
        banner_ = ads::Sdk().CreateTopBanner(game::AdmobStatic::bannerAdUnitId());
        banner_->SetEvents(
            {ads::WhileAlive(*this, [](DemoTopBanner& self) { self.onLoaded.Invoke(); }),
             ads::WhileAlive(*this, [](DemoTopBanner& self, const ads::AdError&) { self.onFailedToLoad.Invoke(); })});
    }
    banner_->Load(*request);
}

void DemoTopBanner::HideBanner() {
    if (banner_) banner_->Hide();
}

void DemoTopBanner::OnDestroy() {
    if (!banner_) return;
    // An AdSdkFailure ends in the log, so the pointer is still dropped below.
    try {
        banner_->Destroy();
    } catch (const ads::AdSdkFailure& failure) {
        engine::Service<engine::Log>::Get().Write(std::string("DemoTopBanner: ") + failure.what());
    }
    banner_.reset();
}

}  // namespace demo
