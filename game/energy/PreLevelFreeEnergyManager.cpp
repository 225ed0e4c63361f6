/*
 * Turns a rewarded ad into energy and reports the outcome to the flowchart. A press shows the ad
 * if one has been reported and is still loaded; otherwise it starts a load and reports the ad
 * unavailable. The result comes back through the other operations, which send their own messages,
 * except that a reward at a full meter ends silently.
 */
#include "game/energy/PreLevelFreeEnergyManager.h"

#include "game/ads/AdmobRewardedAdManager.h"
#include "game/effects/EffectChecks.h"
#include "game/energy/PreLevelEnergyMonitor.h"
#include "game/state/EnergyManager.h"
#include "platform/engine/FieldChecks.h"
#include "platform/flowchart/Flowchart.h"

namespace game {

void PreLevelFreeEnergyManager::Describe(engine::TypeBuilder<PreLevelFreeEnergyManager>& type) {
    type.Field("flowchart", &PreLevelFreeEnergyManager::flowchart)
        .Field("preLevelEnergyMonitor", &PreLevelFreeEnergyManager::preLevelEnergyMonitor)
        .Field("admobRewardedAdManager", &PreLevelFreeEnergyManager::admobRewardedAdManager)
        .Operation("OnFreeEnergyButtonClicked", &PreLevelFreeEnergyManager::OnFreeEnergyButtonClicked)
        .Operation("RewardedAdReady", &PreLevelFreeEnergyManager::RewardedAdReady)
        .Operation("OnRewardReceived", &PreLevelFreeEnergyManager::OnRewardReceived)
        .Operation("AdNotFinished", &PreLevelFreeEnergyManager::AdNotFinished)
        .Operation("AdUnavailable", &PreLevelFreeEnergyManager::AdUnavailable)
        .Validation(&PreLevelFreeEnergyManager::Validate);
}

engine::Problem PreLevelFreeEnergyManager::Validate() const {
    return checks::First({engine::checks::RequireObject(flowchart, "flowchart"),
                          engine::checks::RequireObject(preLevelEnergyMonitor, "preLevelEnergyMonitor"),
                          engine::checks::RequireObject(admobRewardedAdManager, "admobRewardedAdManager")});
}

void PreLevelFreeEnergyManager::OnFreeEnergyButtonClicked() {
    if (!admobRewardedAdManager) return;
    // The flag stays true after an ad has been used, so IsLoaded decides whether there is one now.
    if (rewardedAdReady_ && admobRewardedAdManager->IsLoaded()) {
        admobRewardedAdManager->ShowAd();
        return;
    }
    // A later press may find the ad this load brings.
    admobRewardedAdManager->ResetRetryCount();
    admobRewardedAdManager->LoadAd();
    // Sent whatever the load brings: this press shows no ad even if the load succeeds.
    Send("ShowRewardedAdUnavailableModal");
}

void PreLevelFreeEnergyManager::RewardedAdReady() { rewardedAdReady_ = true; }

void PreLevelFreeEnergyManager::OnRewardReceived() {
    // A long absence may have refilled the meter while the ad ran: then there is nothing to give.
    if (EnergyManager::GetEnergy() >= EnergyManager::MAX_ENERGY) return;
    // The maximum is tested once, before the loop: with one unit missing, AddEnergy is still
    // called twice.
    for (int unit = 0; unit < kFreeEnergyPerAd; ++unit) EnergyManager::AddEnergy(1);
    // The monitor works from its own copy of the count, so it has to read again after the grant
    // for the buttons to follow.
    if (preLevelEnergyMonitor) preLevelEnergyMonitor->RefreshData();
    Send("OnFreeEnergyObtained");
}

void PreLevelFreeEnergyManager::AdNotFinished() { Send("ShowRewardedAdIncompleteModal"); }

// The same message as for a press without a ready ad, so the flowchart handles both cases alike.
void PreLevelFreeEnergyManager::AdUnavailable() { Send("ShowRewardedAdUnavailableModal"); }

void PreLevelFreeEnergyManager::Send(const std::string& message) {
    if (flowchart) flowchart->SendMessage(message);
}

}  // namespace game
