#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"

namespace game {

/// Starts the ad SDK once per process and tells the scene when it is ready.
class AdmobMobileAdsInitializer final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "AdmobMobileAdsInitializer";
    static void Describe(engine::TypeBuilder<AdmobMobileAdsInitializer>& type);

    /// When the initialization this initializer started has completed.
    engine::SceneEvent runIfWasntInitialized;
    /// At once, when an earlier initialization has already completed.
    engine::SceneEvent runIfAlreadyInitialized;
    /// After either of the two above (not when this initializer found one pending).
    engine::SceneEvent alwaysRun;

protected:
    /// Starts the SDK, reports it ready, or clears a pending start and stays silent.
    void OnFirstFrame() override;
};

}  // namespace game
