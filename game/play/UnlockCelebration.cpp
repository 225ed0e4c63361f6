/*
 * Selects a freshly unlocked item and restarts its picture pop, its sound and a burst over its
 * button. Celebrate takes the item from the prompt and goes on only if GameProgress already has it
 * unlocked, so it has to run after the purchase has been made. Each effect checks its own parts,
 * so a missing one leaves the others working.
 */
#include "game/play/UnlockCelebration.h"

#include "game/effects/LinearGrowEffect.h"
#include "game/play/GameMaster.h"
#include "game/play/UnlockItemDetails.h"
#include "game/state/GameProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace game {

void UnlockCelebration::Describe(engine::TypeBuilder<UnlockCelebration>& type) {
    type.Field("gameMaster", &UnlockCelebration::gameMaster)
        .Field("prompt", &UnlockCelebration::prompt)
        .Field("sparkles", &UnlockCelebration::sparkles)
        .Field("unlockSound", &UnlockCelebration::unlockSound)
        .Operation("Celebrate", &UnlockCelebration::Celebrate)
        .Validation(&UnlockCelebration::Validate);
}

engine::Problem UnlockCelebration::Validate() const {
    if (auto problem = engine::checks::RequireObject(gameMaster, "gameMaster")) {
        return problem;
    }
    if (auto problem = engine::checks::RequireObject(prompt, "prompt")) {
        return problem;
    }
    // Sparkles may be left unset, but a set one needs this component because Celebrate uses it
    // without a null check.
    if (sparkles && sparkles->GetComponent<ui::RectTransform>() == nullptr) {
        return "field \"sparkles\": \"" + sparkles->Name() + "\" has no RectTransform to place it by";
    }
    return std::nullopt;
}

void UnlockCelebration::OnFirstFrame() { audioSource_ = Object().GetComponent<audio::AudioSource>(); }

void UnlockCelebration::Celebrate() {
    if (!gameMaster || !prompt) {
        return;
    }
    const int item = prompt->Item();
    // Item() is -1 until the prompt has shown and may hold an index out of range, so the range is
    // tested before the lookup. An item still locked means the purchase did not go through.
    if (item < 0 || item >= GameProgress::kItemCount || !GameProgress::GetMicrowaveableUnlocked(item)) {
        return;
    }
    gameMaster->SetThrowObjectIndex(item);
    gameMaster->DrawMicrowaveButtonsSelection();

    const auto index = static_cast<std::size_t>(item);
    // Pictures and buttons are separate lists, so the index is checked against each before use.
    if (index < gameMaster->microwaveableButtonItemImage.size()) {
        if (const ui::Image* picture = gameMaster->microwaveableButtonItemImage[index].Get()) {
            if (auto* pop = picture->Object().GetComponent<LinearGrowEffect>()) {
                pop->SetEnabled(false);  // a pop still running starts again
                pop->SetEnabled(true);
            }
        }
    }
    if (audioSource_ && !unlockSound.empty()) {
        audioSource_->Stop();
        audioSource_->clip = unlockSound;
        audioSource_->Play();
    }
    const auto* events = GetWorld().FindSystem<ui::EventSystem>();
    if (sparkles && events != nullptr && index < gameMaster->microwaveableButton.size() &&
        gameMaster->microwaveableButton[index]) {
        const ui::ScreenSize screen = events->Screen();
        const ui::Rect button = ui::ScreenRect(gameMaster->microwaveableButton[index]->Object(), screen);
        // The midpoint of the button's screen rectangle: edges at 100 and 180 give 140.
        const engine::Vector3 centre{(button.xMin + button.xMax) * 0.5f, (button.yMin + button.yMax) * 0.5f, 0.0f};
        // Moved before it is switched on, so the burst starts over the new button and not where
        // the last one played.
        sparkles->GetComponent<ui::RectTransform>()->MoveOffsetCentreTo(ui::AnchorOffsetAt(*sparkles, centre, screen));
        sparkles->SetActive(false);  // a burst still running starts again
        sparkles->SetActive(true);
    }
}

}  // namespace game
