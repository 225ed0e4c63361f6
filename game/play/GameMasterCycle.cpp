// The oven cycle of the play controller: start, the timed run on physics steps, coin crediting, the
// speed button, the end of the scene and quitting.

#include "game/effects/MoveTo.h"
#include "game/energy/EnergyTextUI.h"
#include "game/energy/EnergyTimeToRefillTextUI.h"
#include "game/play/CapacityUpgradeUI.h"
#include "game/play/ComponentLookup.h"
#include "game/play/GameMaster.h"
#include "game/play/GuideManager.h"
#include "game/play/MicrowavePlate.h"
#include "game/play/Microwaveable.h"
#include "game/play/MicrowaveableTarget.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

// Both are passed to the world's SetGameSpeed. FastForward sets the fast one; NormalSpeed and
// EndScene bring back the normal one.
constexpr float kNormalSpeed = 1.0f;
constexpr float kFastSpeed = 2.0f;

// A scene may leave out a light; the oven then runs without it.
void SetLight(const engine::Ref<render::Light>& light, bool on) {
    if (light) {
        light->SetEnabled(on);
    }
}

// Redraws the energy display of type T on the object; an object without one is logged.
template <class T>
void Refresh(const engine::GameObject& object) {
    if (T* display = object.GetComponent<T>()) {
        display->RefreshData();
    } else {
        lookup::LogMissing(object, T::TypeName, "refresh");
    }
}

void SetInteractable(const engine::Ref<ui::Button>& button, bool interactable) {
    if (button) {
        button->interactable = interactable;
    }
}

}  // namespace

// Prepares the oven but does not start the timer. On success the flowchart is told to run its
// start sequence, and the cycle begins only when that sequence calls StartMicrowaving.
void GameMaster::StartButtonClicked() {
    PlayStartMicrowaveButtonSound();
    if (guideManager) {
        guideManager->CompleteTapGuide();
    }
    HideUnlockDialog();
    HideQuitDialog();
    HideModalDialog();
    HideCapacityUpgradePrompt();
    // Must follow HideQuitDialog, which resumes the guide; in the other order the guide would be
    // active again during the cycle.
    SuspendGuide();
    DisableControls();

    // This call both spends the unit and tells whether there was one, so it must run once per
    // start. The displays are refreshed after it to show what is left.
    if (!EnergyManager::UseEnergy()) {
        // The flowchart takes over; the controls stay off.
        SendToFlowchart("OnStartMicrowaveButOutOfEnergy");
        return;
    }
    SendToFlowchart("EnergyUseAnimation");
    if (energyTextUI) {
        Refresh<EnergyTextUI>(*energyTextUI);
    }
    if (energyTimeToRefillTextUI) {
        Refresh<EnergyTimeToRefillTextUI>(*energyTimeToRefillTextUI);
    }
    for (const auto& mover : enableMoveToOnMicrowave) {
        if (mover) {
            lookup::Enable<MoveTo>(*mover);
        }
    }
    SendToFlowchart("StartMicrowaveInitialization");
}

// Setting microwaving_ is what lets OnPhysicsStep advance; until then each step returns at once
// and elapsed_ stands still.
void GameMaster::StartMicrowaving() {
    TurnOnMicrowave();
    microwaving_ = true;
    ShowSpeedButtonOnSecondMicrowaving();
}

void GameMaster::TurnOnMicrowave() {
    SetLight(preMicrowaveLight, false);
    SetLight(microwaveLight, true);
    if (microwavePlate) {
        microwavePlate->SetEnabled(true);
    }
    PlayMicrowaveSound();
}

// Moves the cycle through its stages as elapsed_ reaches 3.5 (items and target on), 13.5 (oven
// off, coins credited) and 13.5 + 5 = 18.5 (scene ends). The flags make each stage happen once,
// and time is added after the checks, so the first step tests the starting value.
void GameMaster::OnPhysicsStep() {
    if (!microwaving_) {
        return;
    }
    // One threshold per step, so the three happen on three different steps, in order.
    if (!microwaveablesEnabled_) {
        if (elapsed_ >= microwaveableEnabledOn) {
            EnableMicrowaveables();
            microwaveablesEnabled_ = true;
        }
    } else if (!microwavingFinished_) {
        if (elapsed_ >= microwaveDuration) {
            TurnOffMicrowave();
            microwavingFinished_ = true;
        }
    } else if (elapsed_ >= microwaveDuration + postMicrowaveDelay) {
        // Cleared before EndScene, and the return skips the addition below, so elapsed_ stays
        // exactly zero.
        elapsed_ = 0.0f;
        microwaving_ = false;
        EndScene();
        return;
    }
    elapsed_ += engine::FrameTime::kPhysicsStep;
}

void GameMaster::EnableMicrowaveables() {
    SetMicrowaveablesEnabled(true);
    SetTargetEnabled(true);
}

// Looks the items up by tag at the moment of the call, so an item created later is not affected.
// Tagged objects without the component are passed over without a log entry.
void GameMaster::SetMicrowaveablesEnabled(bool enabled) {
    for (engine::GameObject* item : GetWorld().FindObjectsWithTag("Microwaveable")) {
        if (auto* microwaveable = item->GetComponent<Microwaveable>()) {
            microwaveable->SetEnabled(enabled);
        }
    }
}

void GameMaster::SetTargetEnabled(bool enabled) {
    if (microwaveableTarget) {
        microwaveableTarget->SetEnabled(enabled);
    }
}

void GameMaster::TurnOffMicrowave() {
    SetLight(microwaveLight, false);
    SetLight(postMicrowaveLight, true);
    if (microwavePlate) {
        microwavePlate->SetEnabled(false);
    }
    SetTargetEnabled(false);
    PlayPostMicrowaveSound();
    CreditSpawnedCoin();
}

// Changes only the count and the label; the saved money stays as it is until CreditSpawnedCoin
// runs.
void GameMaster::CoinSpawned() {
    ++spawnedCoinCount;
    RefreshMoneyText();
}

void GameMaster::CreditSpawnedCoin() {
    // A coin that went missing, or one counted twice, voids the cycle's earnings.
    const auto coins = GetWorld().FindObjectsWithTag("Coin").size();
    // With 12 coins counted but 11 found, nothing is credited, not even the 11. With none of
    // either the test passes and zero is added.
    if (coins != static_cast<std::size_t>(spawnedCoinCount)) {
        return;
    }
    const auto earned = static_cast<float>(spawnedCoinCount);
    GameProgress::SetMoney(GameProgress::GetMoney() + earned);
    GameProgress::AddToCumulativeMoney(earned);
}

// Puts the game speed back to normal before the flowchart takes over, so a cycle that was
// fast-forwarded does not leave it doubled.
void GameMaster::EndScene() {
    HideSpeedButton();
    fastForwarding_ = false;
    GetWorld().SetGameSpeed(kNormalSpeed);
    // Saves that a cycle has been completed; from the next start on,
    // ShowSpeedButtonOnSecondMicrowaving finds the flag and shows the button.
    EnableSpeedButton(true);
    SendToFlowchart("EndOfSceneReload");
}

void GameMaster::SpeedButtonClicked() {
    PlayPositiveClickSound();
    if (fastForwarding_) {
        NormalSpeed();
    } else {
        FastForward();
    }
    UpdateSpeedButtonImage();
}

void GameMaster::FastForward() {
    fastForwarding_ = true;
    GetWorld().SetGameSpeed(kFastSpeed);
    // Skips only the warm-up and never moves time back: at 1.2 the cycle jumps to 3.0, still 0.5
    // before the items come alive, while at 7.0 only the speed changes.
    if (elapsed_ <= kFastForwardSkipTo) {
        elapsed_ = kFastForwardSkipTo;
    }
}

void GameMaster::NormalSpeed() {
    fastForwarding_ = false;
    GetWorld().SetGameSpeed(kNormalSpeed);
}

// The image shows what the next press will do, not the current speed. FastForward and NormalSpeed
// do not call this, so whoever uses them directly has to.
void GameMaster::UpdateSpeedButtonImage() {
    engine::SetActive(speedButtonFastForwardImage, !fastForwarding_);
    engine::SetActive(speedButtonNormalSpeedImage, fastForwarding_);
}

bool GameMaster::IsSpeedButtonEnabled() const { return saved::ReadInt(keys::kSpeedButton, 0) > 0; }

// Writes only when the value differs, which spares a save at the end of every later cycle.
void GameMaster::EnableSpeedButton(bool enabled) {
    if (IsSpeedButtonEnabled() != enabled) {
        saved::WriteFlag(keys::kSpeedButton, enabled);
    }
}

void GameMaster::ShowSpeedButtonOnSecondMicrowaving() {
    if (IsSpeedButtonEnabled()) {
        engine::SetActive(speedButton, true);
    }
}

void GameMaster::HideSpeedButton() { engine::SetActive(speedButton, false); }

void GameMaster::QuitButtonClicked() {
    PlayPositiveClickSound();
    if (moneySpent_) {
        StartQuitDialog();
    } else {
        QuitGame();
    }
}

// Closes the other prompts first, so the quit question stands alone. The guide stays suspended
// until HideQuitDialog resumes it.
void GameMaster::StartQuitDialog() {
    HideCapacityUpgradePrompt();
    HideUnlockDialog();
    HideModalDialog();
    SuspendGuide();
    engine::SetActive(quitPromptPanel, true);
}

void GameMaster::QuitDialogOnConfirm() {
    PlayPositiveClickSound();
    HideQuitDialog();
    QuitGame();
}

void GameMaster::QuitDialogOnCancel() {
    PlayNegativeClickSound();
    HideQuitDialog();
}

void GameMaster::HideQuitDialog() {
    engine::SetActive(quitPromptPanel, false);
    ResumeGuide();
}

void GameMaster::QuitGame() {
    DisableControls();
    SendToFlowchart("QuitGame");
}

// The buttons stay in place and only stop being interactable, while the thrower's whole object is
// made inactive.
void GameMaster::DisableControls() {
    for (const auto& button : microwaveableButton) {
        SetInteractable(button, false);
    }
    engine::SetActive(thrower, false);
    SetInteractable(startButton, false);
    SetInteractable(quitButton, false);
}

void GameMaster::HideCapacityUpgradePrompt() {
    if (capacityUpgradeUI) {
        capacityUpgradeUI->HidePrompt();
    }
}

void GameMaster::ForceDisableMicrowaveablesForTrailer() {
    SetMicrowaveablesEnabled(false);
    SetTargetEnabled(false);
}

void GameMaster::ForceEndMicrowaveForTrailer() {
    TurnOffMicrowave();
    // Makes OnPhysicsStep return at its first check, so EndScene is not reached: no reload message
    // is sent and the speed button flag is not saved.
    microwaving_ = false;
    microwavingFinished_ = true;
}

}  // namespace game
