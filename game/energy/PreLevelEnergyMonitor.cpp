/*
 * Keeps the play and free-energy buttons in step with the energy count. RefreshData reads the
 * meter into countdown_, asks for an ad while there is room for energy, then calls RefreshButton,
 * which works from that copy and the ad's state. OnFrame counts the copy down and refreshes when
 * the wait has run out; the first frame and each resume refresh outright.
 */
#include "game/energy/PreLevelEnergyMonitor.h"

#include "game/ads/AdmobRewardedAdManager.h"
#include "game/effects/EffectChecks.h"
#include "game/effects/ExpandShrink2D.h"
#include "game/state/EnergyManager.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace game {

void PreLevelEnergyMonitor::Describe(engine::TypeBuilder<PreLevelEnergyMonitor>& type) {
    type.Field("buttonPlay", &PreLevelEnergyMonitor::buttonPlay)
        .Field("freeEnergyButton", &PreLevelEnergyMonitor::freeEnergyButton)
        .Field("admobRewardedAdManager", &PreLevelEnergyMonitor::admobRewardedAdManager)
        .Operation("RefreshData", &PreLevelEnergyMonitor::RefreshData)
        .Operation("RefreshButton", &PreLevelEnergyMonitor::RefreshButton)
        .Validation(&PreLevelEnergyMonitor::Validate);
}

engine::Problem PreLevelEnergyMonitor::Validate() const {
    using engine::checks::RequireObject;
    if (auto problem =
            checks::First({RequireObject(buttonPlay, "buttonPlay"), RequireObject(freeEnergyButton, "freeEnergyButton"),
                           RequireObject(admobRewardedAdManager, "admobRewardedAdManager")})) {
        return problem;
    }
    // The checks above have returned if freeEnergyButton was unset, so it can be followed here.
    if (freeEnergyButton->Object().GetComponent<ContinuousExpandAndShrink2D>() == nullptr) {
        return "field \"freeEnergyButton\": its object has no ContinuousExpandAndShrink2D to pulse";
    }
    return std::nullopt;
}

void PreLevelEnergyMonitor::RefreshData() {
    countdown_.Read();
    if (countdown_.Energy() < EnergyManager::MAX_ENERGY && admobRewardedAdManager) {
        admobRewardedAdManager->LoadAdIfNoneReady();
    }
    // Has to follow the read, since the buttons are set from the count it stored.
    RefreshButton();
}

void PreLevelEnergyMonitor::RefreshButton() {
    const std::int32_t energy = countdown_.Energy();
    if (buttonPlay) buttonPlay->interactable = energy > 0;
    if (!freeEnergyButton) return;
    // At a count of 0 only free energy can be pressed, at the maximum only play, and in between
    // both.
    freeEnergyButton->interactable = energy < EnergyManager::MAX_ENERGY;
    if (auto* pulse = freeEnergyButton->Object().GetComponent<ContinuousExpandAndShrink2D>()) {
        // Set both ways on each refresh, so the pulse also stops once the meter is full or no ad
        // is loaded.
        pulse->SetEnabled(freeEnergyButton->interactable && admobRewardedAdManager &&
                          admobRewardedAdManager->IsLoaded());
    }
}

void PreLevelEnergyMonitor::OnFirstFrame() { RefreshData(); }

void PreLevelEnergyMonitor::OnFrame() {
    // A frame without a new read leaves the buttons as they are.
    if (countdown_.CountDown(GetWorld().Time().deltaTime)) RefreshData();
}

void PreLevelEnergyMonitor::OnAppPause(bool paused) {
    if (!paused) RefreshData();
}

}  // namespace game
