#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace flowchart {
class Flowchart;
}

namespace game {

class AdmobRewardedAdManager;
class PreLevelEnergyMonitor;

/// Free energy for a rewarded ad in the pre-level scene: the free-energy button shows the ad, a
/// watched one grants two units while the meter is below the maximum, and the flowchart hears how
/// it went. The rewarded manager's scene events call the operations below.
class PreLevelFreeEnergyManager final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "PreLevelFreeEnergyManager";
    static void Describe(engine::TypeBuilder<PreLevelFreeEnergyManager>& type);

    /// Units granted per watched ad.
    static constexpr int kFreeEnergyPerAd = 2;

    engine::Ref<flowchart::Flowchart> flowchart;
    engine::Ref<PreLevelEnergyMonitor> preLevelEnergyMonitor;
    engine::Ref<AdmobRewardedAdManager> admobRewardedAdManager;

    /// Shows the ad when one is ready; else says it is unavailable and starts a fresh load.
    void OnFreeEnergyButtonClicked();
    /// For the manager's onAdLoaded.
    void RewardedAdReady();
    /// For the manager's onRewardReceived: grants the energy and sends "OnFreeEnergyObtained".
    void OnRewardReceived();
    /// For the manager's onAdIncomplete.
    void AdNotFinished();
    /// For the manager's onShowAdCalledButAdNotLoaded.
    void AdUnavailable();

    bool IsRewardedAdReady() const { return rewardedAdReady_; }

    engine::Problem Validate() const;

private:
    void Send(const std::string& message);

    // An ad has been reported loaded in this scene; never cleared.
    bool rewardedAdReady_ = false;
};

}  // namespace game
