#pragma once

#include <string>
#include <string_view>

#include "game/energy/EnergyCountdown.h"
#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ui {
class Button;
}

namespace game {

class AdmobRewardedAdManager;

/// Lets the pre-level scene's play button work only with energy and its free-energy button only
/// below the maximum; the free-energy button pulses while an ad is ready for it. While the meter
/// refills it keeps a rewarded ad loading.
class PreLevelEnergyMonitor final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "PreLevelEnergyMonitor";
    static void Describe(engine::TypeBuilder<PreLevelEnergyMonitor>& type);

    engine::Ref<ui::Button> buttonPlay;
    /// Its object carries the ContinuousExpandAndShrink2D pulse.
    engine::Ref<ui::Button> freeEnergyButton;
    engine::Ref<AdmobRewardedAdManager> admobRewardedAdManager;

    /// Reads the meter, asks for an ad while the count is below the maximum, then sets the buttons.
    void RefreshData();
    /// Sets the buttons from the count last read and whether an ad is ready.
    void RefreshButton();

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;

private:
    EnergyCountdown countdown_;
};

}  // namespace game
