/*
 * Fades a widget's colour from a flash colour to a resting one, then switches the component off,
 * so that enabling it again replays the flash. The template holds the timing and the widget
 * lookup, while each concrete class supplies the flash colour and a default resting colour. The
 * fade ends at originalColor, not at the colour the widget had before the flash.
 */
#include "game/effects/ColorFlash.h"

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

namespace {

// The light grey of an item button at rest.
constexpr float kButtonGrey = 244.0f / 255.0f;

}  // namespace

template <class Widget>
engine::Problem ColorFlash<Widget>::ValidateFlash() const {
    return checks::First({checks::OnObject<Widget>(*this), checks::Positive(duration, "duration")});
}

template <class Widget>
void ColorFlash<Widget>::TakeWidget() {
    // Looks the widget up only while none is held, so calling this from both OnEnable and
    // OnFirstFrame costs little.
    if (!widget_) {
        widget_ = Object().template GetComponent<Widget>();
    }
}

template <class Widget>
void ColorFlash<Widget>::OnEnable() {
    TakeWidget();
    if (widget_) {
        widget_->color = FlashColor();
    }
    elapsed_ = 0.0f;
}

template <class Widget>
void ColorFlash<Widget>::OnFirstFrame() {
    TakeWidget();
}

template <class Widget>
void ColorFlash<Widget>::OnFrame() {
    if (!widget_) {
        return;
    }
    // Writes the resting colour exactly before switching off. With a duration of 0.5 and frames of
    // 0.25, the frames show fractions 0 and 0.5, and the third lands here.
    if (elapsed_ >= duration) {
        widget_->color = originalColor;
        elapsed_ = 0.0f;
        SetEnabled(false);
        return;
    }
    // The colour shows the time before this frame, so the first frame is the flash colour exactly.
    widget_->color = engine::Lerp(FlashColor(), originalColor, elapsed_ / duration);
    elapsed_ += GetWorld().Time().deltaTime;
}

// The member definitions live in this source file, so a flash for another widget type needs its
// own instantiation here or it will not link.
template class ColorFlash<ui::Image>;
template class ColorFlash<ui::Text>;

// Only a default: originalColor is a described field, so content can replace it.
ButtonEffectLocked::ButtonEffectLocked() : ColorFlash({kButtonGrey, kButtonGrey, kButtonGrey, 1.0f}) {}

void ButtonEffectLocked::Describe(engine::TypeBuilder<ButtonEffectLocked>& type) {
    type.Field("lockedColor", &ButtonEffectLocked::lockedColor)
        .Field("originalColor", &ButtonEffectLocked::originalColor)
        .Field("duration", &ButtonEffectLocked::duration)
        .Validation(&ButtonEffectLocked::Validate);
}

TextEffectNotEnough::TextEffectNotEnough() : ColorFlash({1.0f, 1.0f, 1.0f, 1.0f}) {}

void TextEffectNotEnough::Describe(engine::TypeBuilder<TextEffectNotEnough>& type) {
    type.Field("notEnoughColor", &TextEffectNotEnough::notEnoughColor)
        .Field("originalColor", &TextEffectNotEnough::originalColor)
        .Field("duration", &TextEffectNotEnough::duration)
        .Validation(&TextEffectNotEnough::Validate);
}

}  // namespace game
