/*
 * Connects the play controller to its scene and gives the rest of the class its shared helpers.
 * Describe publishes fields and operations by name, Validate rejects a setup whose lists could not
 * be indexed together, and OnFirstFrame clears the per-scene state and draws the item buttons and
 * labels. From there, control comes in through the published operations and the physics steps.
 * Sounds go through PlaySound and the single audio source found on the first frame, while
 * SendToFlowchart, SuspendGuide and ResumeGuide wrap references that may be empty.
 */
#include "game/play/GameMaster.h"

#include "game/play/CapacityUpgradeUI.h"
#include "game/play/GuideManager.h"
#include "game/play/MicrowavePlate.h"
#include "game/play/MicrowaveableTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Registration, scene start and sounds. The oven cycle is in GameMasterCycle.cpp, item selection in
// GameMasterItems.cpp.
namespace game {

// The strings repeat the member names exactly, and Validate quotes the same field names in its
// messages, so a rename has to change both places. Private steps such as TurnOffMicrowave are not
// registered and run only from inside the class.
void GameMaster::Describe(engine::TypeBuilder<GameMaster>& type) {
    type.Field("guideManager", &GameMaster::guideManager)
        .Field("capacityUpgradeUI", &GameMaster::capacityUpgradeUI)
        .Field("flowchart", &GameMaster::flowchart)
        .Field("thrower", &GameMaster::thrower)
        .Field("startButton", &GameMaster::startButton)
        .Field("quitButton", &GameMaster::quitButton)
        .Field("enableMoveToOnMicrowave", &GameMaster::enableMoveToOnMicrowave)
        .Field("microwaveableTarget", &GameMaster::microwaveableTarget)
        .Field("microwavePlate", &GameMaster::microwavePlate)
        .Field("preMicrowaveLight", &GameMaster::preMicrowaveLight)
        .Field("microwaveLight", &GameMaster::microwaveLight)
        .Field("postMicrowaveLight", &GameMaster::postMicrowaveLight)
        .Field("startMicrowaveButtonSound", &GameMaster::startMicrowaveButtonSound)
        .Field("microwaveSound", &GameMaster::microwaveSound)
        .Field("postMicrowaveSound", &GameMaster::postMicrowaveSound)
        .Field("positiveClickSound", &GameMaster::positiveClickSound)
        .Field("negativeClickSound", &GameMaster::negativeClickSound)
        .Field("quitPromptPanel", &GameMaster::quitPromptPanel)
        .Field("speedButton", &GameMaster::speedButton)
        .Field("speedButtonFastForwardImage", &GameMaster::speedButtonFastForwardImage)
        .Field("speedButtonNormalSpeedImage", &GameMaster::speedButtonNormalSpeedImage)
        .Field("energyTextUI", &GameMaster::energyTextUI)
        .Field("energyTimeToRefillTextUI", &GameMaster::energyTimeToRefillTextUI)
        .Field("spawnedCoinCount", &GameMaster::spawnedCoinCount)
        .Field("microwaveableButton", &GameMaster::microwaveableButton)
        .Field("microwaveableButtonBaseImage", &GameMaster::microwaveableButtonBaseImage)
        .Field("microwaveableButtonItemImage", &GameMaster::microwaveableButtonItemImage)
        .Field("microwaveableButtonLockedImage", &GameMaster::microwaveableButtonLockedImage)
        .Field("microwaveableButtonUnlockImage", &GameMaster::microwaveableButtonUnlockImage)
        .Field("microwaveableInventoryText", &GameMaster::microwaveableInventoryText)
        .Field("coinText", &GameMaster::coinText)
        .Field("capacityText", &GameMaster::capacityText)
        .Field("inventoryFreeColor", &GameMaster::inventoryFreeColor)
        .Field("inventoryPriceColor", &GameMaster::inventoryPriceColor)
        .Field("inventoryUnlockColor", &GameMaster::inventoryUnlockColor)
        .Field("unlockPromptPanel", &GameMaster::unlockPromptPanel)
        .Field("unlockPromptText", &GameMaster::unlockPromptText)
        .Field("modalDialogPanel", &GameMaster::modalDialogPanel)
        .Field("modalDialogText", &GameMaster::modalDialogText)
        .Field("enableOnSpecialItemSpawn", &GameMaster::enableOnSpecialItemSpawn)
        .Field("notEnoughSound", &GameMaster::notEnoughSound)
        .Field("microwaveableButtonClick", &GameMaster::microwaveableButtonClick)
        .Field("questionSound", &GameMaster::questionSound)
        .Field("negativeModalSound", &GameMaster::negativeModalSound)
        .Field("specialItemSound", &GameMaster::specialItemSound)
        .Field("throwObjectIndex", &GameMaster::throwObjectIndex)
        .Field("unlockableIndex", &GameMaster::unlockableIndex)
        .Operation("StartButtonClicked", &GameMaster::StartButtonClicked)
        .Operation("StartMicrowaving", &GameMaster::StartMicrowaving)
        .Operation("SpeedButtonClicked", &GameMaster::SpeedButtonClicked)
        .Operation("FastForward", &GameMaster::FastForward)
        .Operation("NormalSpeed", &GameMaster::NormalSpeed)
        .Operation("QuitButtonClicked", &GameMaster::QuitButtonClicked)
        .Operation("QuitDialogOnConfirm", &GameMaster::QuitDialogOnConfirm)
        .Operation("QuitDialogOnCancel", &GameMaster::QuitDialogOnCancel)
        .Operation("HideQuitDialog", &GameMaster::HideQuitDialog)
        .Operation("HideSpeedButton", &GameMaster::HideSpeedButton)
        .Operation("ForceDisableMicrowaveablesForTrailer", &GameMaster::ForceDisableMicrowaveablesForTrailer)
        .Operation("ForceEndMicrowaveForTrailer", &GameMaster::ForceEndMicrowaveForTrailer)
        .Operation("CoinSpawned", &GameMaster::CoinSpawned)
        .Operation("EnableSpeedButton", &GameMaster::EnableSpeedButton)
        .Operation("ShowSpeedButtonOnSecondMicrowaving", &GameMaster::ShowSpeedButtonOnSecondMicrowaving)
        .Operation("UpdateSpeedButtonImage", &GameMaster::UpdateSpeedButtonImage)
        .Operation("MicrowaveableItemButtonClicked", &GameMaster::MicrowaveableItemButtonClicked)
        .Operation("UnlockDialogOnConfirm", &GameMaster::UnlockDialogOnConfirm)
        .Operation("UnlockDialogOnCancel", &GameMaster::UnlockDialogOnCancel)
        .Operation("ModalDialogOnOK", &GameMaster::ModalDialogOnOK)
        .Operation("HideModalDialog", &GameMaster::HideModalDialog)
        .Operation("HideUnlockDialog", &GameMaster::HideUnlockDialog)
        .Operation("SetThrowObjectIndex", &GameMaster::SetThrowObjectIndex)
        .Operation("ThrowerCanThrow", &GameMaster::ThrowerCanThrow)
        .Operation("SpecialItemSpawned", &GameMaster::SpecialItemSpawned)
        .Operation("DrawMicrowaveableItemButtons", &GameMaster::DrawMicrowaveableItemButtons)
        .Operation("DrawMicrowaveButtonsSelection", &GameMaster::DrawMicrowaveButtonsSelection)
        .Operation("RefreshAllTexts", &GameMaster::RefreshAllTexts)
        .Operation("RefreshMoneyText", &GameMaster::RefreshMoneyText)
        .Operation("RefreshCapacityText", &GameMaster::RefreshCapacityText)
        .Operation("RefreshInventoryText", &GameMaster::RefreshInventoryText)
        .Operation("PlayStartMicrowaveButtonSound", &GameMaster::PlayStartMicrowaveButtonSound)
        .Operation("PlayMicrowaveSound", &GameMaster::PlayMicrowaveSound)
        .Operation("PlayPostMicrowaveSound", &GameMaster::PlayPostMicrowaveSound)
        .Operation("PlayPositiveClickSound", &GameMaster::PlayPositiveClickSound)
        .Operation("PlayNegativeClickSound", &GameMaster::PlayNegativeClickSound)
        .Operation("PlayNotEnoughSound", &GameMaster::PlayNotEnoughSound)
        .Operation("PlayMicrowaveableButtonClickSound", &GameMaster::PlayMicrowaveableButtonClickSound)
        .Operation("PlayQuestionSound", &GameMaster::PlayQuestionSound)
        .Operation("PlayNegativeModalSound", &GameMaster::PlayNegativeModalSound)
        .Operation("PlaySpecialItemSound", &GameMaster::PlaySpecialItemSound)
        .Validation(&GameMaster::Validate);
}

// Stops at the first problem and returns its text; an empty result means the setup can be used.
// Only the flowchart is demanded among the single references, since the cycle cannot get from the
// start button to StartMicrowaving without it.
engine::Problem GameMaster::Validate() const {
    if (!flowchart) {
        return std::string("field \"flowchart\": must name the scene's flowchart");
    }
    // This count is the yardstick for the parallel lists below. It may be smaller than the number
    // of items, but not larger, because a button's index is also an item index and per-item arrays
    // such as remainingFreeMicrowaveables_ have exactly kItemCount entries.
    const std::size_t buttons = microwaveableButton.size();
    if (buttons > static_cast<std::size_t>(GameProgress::kItemCount)) {
        return "field \"microwaveableButton\": " + std::to_string(buttons) + " buttons, but the game has only " +
               std::to_string(GameProgress::kItemCount) + " items";
    }
    // One index addresses the button and its entry in each of these lists, so a shorter list would
    // be read past its end. With 5 buttons and 4 base images, the loop reports "4 entries, one per
    // item button (5) expected" for microwaveableButtonBaseImage.
    const std::pair<std::size_t, const char*> parallel[] = {
        {microwaveableButtonBaseImage.size(), "microwaveableButtonBaseImage"},
        {microwaveableButtonItemImage.size(), "microwaveableButtonItemImage"},
        {microwaveableButtonLockedImage.size(), "microwaveableButtonLockedImage"},
        {microwaveableButtonUnlockImage.size(), "microwaveableButtonUnlockImage"},
        {microwaveableInventoryText.size(), "microwaveableInventoryText"},
    };
    for (const auto& [size, field] : parallel) {
        if (size != buttons) {
            return "field \"" + std::string(field) + "\": " + std::to_string(size) + " entries, one per item button (" +
                   std::to_string(buttons) + ") expected";
        }
    }
    // Valid indices run from 0 to kItemCount - 1. The limit is the number of items rather than of
    // buttons, because the index selects an item.
    if (throwObjectIndex < 0 || throwObjectIndex >= GameProgress::kItemCount) {
        return "field \"throwObjectIndex\": " + std::to_string(throwObjectIndex) + " is not an item";
    }
    return std::nullopt;
}

// Resets what belongs to one visit of the scene, then draws. The free throws are not touched here:
// their member initializer has already filled them.
void GameMaster::OnFirstFrame() {
    // QuitButtonClicked reads this flag: while it is false, quitting needs no confirmation.
    moneySpent_ = false;
    audioSource_ = Object().GetComponent<audio::AudioSource>();
    // A missing source is reported once here and is not fatal, since PlaySound returns early
    // without one.
    if (!audioSource_) {
        engine::Service<engine::Log>::Get().Write("GameMaster on \"" + Object().Path() +
                                                  "\" has no AudioSource; its sounds stay silent");
    }
    // The count is a registered field, so it may hold a value from the scene setup. It has to
    // start at zero because CreditSpawnedCoin pays only when it equals the number of coin objects
    // found.
    spawnedCoinCount = 0;
    thrownObjectCount_ = 0;
    // Drawing follows the resets, so that whatever is drawn from the counters starts from this
    // visit's values.
    DrawMicrowaveableItemButtons();
    DrawMicrowaveButtonsSelection();
    RefreshAllTexts();
}

// Plays a clip on the shared source, replacing whatever is playing there. Sounds therefore never
// overlap, and the last caller wins.
void GameMaster::PlaySound(const std::string& clip, bool loop) {
    if (!audioSource_) {
        return;
    }
    // The old clip is stopped before loop and clip change, so the new settings apply to a fresh
    // start.
    if (audioSource_->IsPlaying()) {
        audioSource_->Stop();
    }
    // Set on every call because the source keeps its last value: after the looping oven sound, a
    // click would otherwise repeat too.
    audioSource_->loop = loop;
    audioSource_->clip = clip;
    audioSource_->Play();
}

// One method per clip lets Describe offer each sound as an operation without arguments, while
// PlaySound and its loop flag stay private.
void GameMaster::PlayStartMicrowaveButtonSound() { PlaySound(startMicrowaveButtonSound, false); }
// The only looping sound here. It lasts until another one replaces it; at the end of a cycle
// TurnOffMicrowave does that by playing the post-microwave sound.
void GameMaster::PlayMicrowaveSound() { PlaySound(microwaveSound, true); }
void GameMaster::PlayPostMicrowaveSound() { PlaySound(postMicrowaveSound, false); }
void GameMaster::PlayPositiveClickSound() { PlaySound(positiveClickSound, false); }
void GameMaster::PlayNegativeClickSound() { PlaySound(negativeClickSound, false); }
void GameMaster::PlayNotEnoughSound() { PlaySound(notEnoughSound, false); }
void GameMaster::PlayMicrowaveableButtonClickSound() { PlaySound(microwaveableButtonClick, false); }
void GameMaster::PlayQuestionSound() { PlaySound(questionSound, false); }
void GameMaster::PlayNegativeModalSound() { PlaySound(negativeModalSound, false); }
void GameMaster::PlaySpecialItemSound() { PlaySound(specialItemSound, false); }

// The message text is the contract with the scene's flowchart: nothing here checks that a message
// is known there, so changing a string means changing the flowchart as well. The call does not
// report whether anything reacted.
void GameMaster::SendToFlowchart(const std::string& message) {
    if (flowchart) {
        flowchart->SendMessage(message);
    }
}

// Called when the oven starts and when the quit dialog opens. A scene without a guide manager is
// valid, so an empty reference is simply skipped.
void GameMaster::SuspendGuide() {
    if (guideManager) {
        guideManager->Suspend();
    }
}

// Not strictly paired with SuspendGuide: HideQuitDialog calls it even when the dialog was never
// open, as StartButtonClicked does on each start. Resume therefore has to cope with a guide that
// is not suspended.
void GameMaster::ResumeGuide() {
    if (guideManager) {
        guideManager->Resume();
    }
}

}  // namespace game
