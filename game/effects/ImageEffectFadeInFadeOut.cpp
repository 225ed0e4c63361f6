/*
 * Takes the image and its colour on the first frame, then rewrites the alpha each frame from a
 * clock that restarts after every cycle. Without an image, the clock stands still.
 */
#include "game/effects/ImageEffectFadeInFadeOut.h"

#include <algorithm>

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

void ImageEffectFadeInFadeOut::Describe(engine::TypeBuilder<ImageEffectFadeInFadeOut>& type) {
    type.Field("duration", &ImageEffectFadeInFadeOut::duration)
        .Field("minAlpha", &ImageEffectFadeInFadeOut::minAlpha)
        .Field("maxAlpha", &ImageEffectFadeInFadeOut::maxAlpha)
        .Validation(&ImageEffectFadeInFadeOut::Validate);
}

engine::Problem ImageEffectFadeInFadeOut::Validate() const {
    return checks::First({checks::OnObject<ui::Image>(*this), checks::Positive(duration, "duration")});
}

void ImageEffectFadeInFadeOut::OnFirstFrame() {
    image_ = Object().GetComponent<ui::Image>();
    if (image_) {
        // Place in the cycle decides the alpha, so just the red, green and blue of this copy are
        // used later.
        originalColor_ = image_->color;
    }
}

void ImageEffectFadeInFadeOut::OnFrame() {
    if (!image_) {
        return;
    }
    const float half = duration * 0.5f;
    const bool fadingOut = elapsed_ <= half;
    // Progress within the current half. With the default fields, 0.25 s gives t = 0.5 and alpha
    // 0.75 on the way down; 0.75 s gives the same alpha on the way up.
    const float t = std::clamp(fadingOut ? elapsed_ / half : (elapsed_ - half) / half, 0.0f, 1.0f);
    const float alpha = fadingOut ? maxAlpha + (minAlpha - maxAlpha) * t : minAlpha + (maxAlpha - minAlpha) * t;
    image_->color = {originalColor_.r, originalColor_.g, originalColor_.b, alpha};

    // Advanced after drawing, so the first frame shows maxAlpha.
    elapsed_ += GetWorld().Time().deltaTime;
    if (elapsed_ > duration) {
        elapsed_ = 0.0f;  // the overshoot is dropped: each cycle starts on maxAlpha
    }
}

}  // namespace game
