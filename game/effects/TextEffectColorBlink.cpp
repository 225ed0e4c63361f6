/*
 * Alternates a text label between two colours on a timer. OnFirstFrame keeps the label and its
 * colour; OnFrame adds up frame time and, when blinkDelay is reached, picks the next colour by
 * comparing the label's current one with the kept one, so no separate on/off flag is needed.
 */
#include "game/effects/TextEffectColorBlink.h"

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

namespace {

// Colours closer than this count as the same.
constexpr float kSameColorTolerance = 9.9999994e-11f;

// The tolerance applies to the squared distance over all four channels: a difference of 0.001 in
// one channel gives 0.000001, which already counts as different.
bool SameColor(engine::Color a, engine::Color b) {
    const float r = a.r - b.r;
    const float g = a.g - b.g;
    const float bl = a.b - b.b;
    const float al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al < kSameColorTolerance;
}

}  // namespace

void TextEffectColorBlink::Describe(engine::TypeBuilder<TextEffectColorBlink>& type) {
    type.Field("blinkColor", &TextEffectColorBlink::blinkColor)
        .Field("blinkDelay", &TextEffectColorBlink::blinkDelay)
        .Validation(&TextEffectColorBlink::Validate);
}

engine::Problem TextEffectColorBlink::Validate() const {
    return checks::First({checks::OnObject<ui::Text>(*this), checks::Positive(blinkDelay, "blinkDelay")});
}

void TextEffectColorBlink::OnFirstFrame() {
    textObject_ = Object().GetComponent<ui::Text>();
    if (textObject_) {
        originalTextColor_ = textObject_->color;
    }
}

void TextEffectColorBlink::OnFrame() {
    if (!textObject_) {
        return;
    }
    elapsedBlinkDelay_ += GetWorld().Time().deltaTime;
    if (elapsedBlinkDelay_ < blinkDelay) {
        return;
    }
    // Time beyond the delay is dropped, so one long frame causes one switch.
    elapsedBlinkDelay_ = 0.0f;
    textObject_->color = SameColor(textObject_->color, originalTextColor_) ? blinkColor : originalTextColor_;
}

}  // namespace game
