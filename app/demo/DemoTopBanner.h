#pragma once

#include <memory>
#include <string_view>

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"

namespace demo {

/// A top banner for trying ads out: loads one through the SDK with the saved consent's request,
/// hides it again, and destroys it with its object. The game itself shows no banner.
class DemoTopBanner final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "DemoTopBanner";
    static void Describe(engine::TypeBuilder<DemoTopBanner>& type);

    engine::SceneEvent onLoaded;
    /// No fill, or no consent to ask for an ad at all.
    engine::SceneEvent onFailedToLoad;

    void ShowBanner();
    void HideBanner();

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<ads::BannerAd> banner_;
};

}  // namespace demo
