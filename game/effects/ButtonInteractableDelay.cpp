/*
 * Turns the button off on enable and counts game time until it may be turned on again. The button
 * reference is looked up once and kept.
 */
#include "game/effects/ButtonInteractableDelay.h"

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

void ButtonInteractableDelay::Describe(engine::TypeBuilder<ButtonInteractableDelay>& type) {
    type.Field("delay", &ButtonInteractableDelay::delay).Validation(&ButtonInteractableDelay::Validate);
}

engine::Problem ButtonInteractableDelay::Validate() const { return checks::OnObject<ui::Button>(*this); }

void ButtonInteractableDelay::TakeButton() {
    if (!button_) {
        button_ = Object().GetComponent<ui::Button>();
    }
}

void ButtonInteractableDelay::OnEnable() {
    TakeButton();
    elapsed_ = 0.0f;
    if (button_) {
        button_->interactable = false;
    }
}

void ButtonInteractableDelay::OnFirstFrame() { TakeButton(); }

void ButtonInteractableDelay::OnFrame() {
    // The frame that reaches the delay only adds time, and the next one turns the button on. From
    // then on, a button switched off elsewhere is switched back on at the next frame.
    if (elapsed_ < delay) {
        elapsed_ += GetWorld().Time().deltaTime;
    } else if (button_ && !button_->interactable) {
        button_->interactable = true;
    }
}

}  // namespace game
