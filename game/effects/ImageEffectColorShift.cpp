/*
 * A clock that wraps at shiftTime drives two blends, one for each half of the cycle. OnFirstFrame
 * prepares the half length that OnFrame divides by, and OnDisable overwrites the blended colour
 * but leaves the clock alone.
 */
#include "game/effects/ImageEffectColorShift.h"

#include <cmath>

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

void ImageEffectColorShift::Describe(engine::TypeBuilder<ImageEffectColorShift>& type) {
    type.Field("initialColor", &ImageEffectColorShift::initialColor)
        .Field("finalColor", &ImageEffectColorShift::finalColor)
        .Field("onDisableColor", &ImageEffectColorShift::onDisableColor)
        .Field("shiftTime", &ImageEffectColorShift::shiftTime)
        .Validation(&ImageEffectColorShift::Validate);
}

engine::Problem ImageEffectColorShift::Validate() const {
    return checks::First({checks::OnObject<ui::Image>(*this), checks::Positive(shiftTime, "shiftTime")});
}

// Looks the image up just while the reference is empty, so OnDisable can call it before
// OnFirstFrame has run.
void ImageEffectColorShift::TakeImage() {
    if (!image_) {
        image_ = Object().GetComponent<ui::Image>();
    }
}

void ImageEffectColorShift::OnFirstFrame() {
    halfShiftTime_ = shiftTime * 0.5f;
    TakeImage();
}

void ImageEffectColorShift::OnFrame() {
    currentTime_ += GetWorld().Time().deltaTime;
    if (currentTime_ > shiftTime) {
        // Keeps the overshoot, even of a frame longer than a cycle: with shiftTime 1, a clock of
        // 2.3 becomes 0.3.
        currentTime_ = std::fmod(currentTime_, shiftTime);
    }
    if (!image_) {
        return;
    }
    if (currentTime_ < shiftTime * 0.5f) {
        image_->color = engine::Lerp(initialColor, finalColor, currentTime_ / halfShiftTime_);
    } else {
        // With shiftTime 1, a clock of 0.75 gives 0.25 / 0.5 = 0.5, halfway back to initialColor.
        image_->color = engine::Lerp(finalColor, initialColor, (currentTime_ - halfShiftTime_) / halfShiftTime_);
    }
}

void ImageEffectColorShift::OnDisable() {
    TakeImage();
    if (image_) {
        image_->color = onDisableColor;
    }
}

}  // namespace game
