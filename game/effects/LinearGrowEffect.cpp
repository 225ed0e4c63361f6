/*
 * OnEnable collapses the object and clears both clocks; OnFrame first runs the delay clock, then
 * the growth clock that sets the scale, and last applies the finish flags.
 */
#include "game/effects/LinearGrowEffect.h"

#include <algorithm>

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void LinearGrowEffect::Describe(engine::TypeBuilder<LinearGrowEffect>& type) {
    type.Field("startDelay", &LinearGrowEffect::startDelay)
        .Field("duration", &LinearGrowEffect::duration)
        .Field("disableScriptOnFinish", &LinearGrowEffect::disableScriptOnFinish)
        .Field("deactivateObjectOnFinish", &LinearGrowEffect::deactivateObjectOnFinish)
        .Validation(&LinearGrowEffect::Validate);
}

engine::Problem LinearGrowEffect::Validate() const { return checks::Positive(duration, "duration"); }

// Has to be read before OnEnable sets the scale to zero, or there would be no size to grow back
// to.
void LinearGrowEffect::OnCreate() { originalScale_ = GetTransform().LocalScale(); }

void LinearGrowEffect::OnEnable() {
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    elapsed_ = 0.0f;
    elapsedStartDelay_ = 0.0f;
}

void LinearGrowEffect::OnFrame() {
    const float step = GetWorld().Time().realDeltaTime;
    if (elapsed_ < duration) {
        if (elapsedStartDelay_ < startDelay) {
            // The frame that completes the delay does not grow yet, and its overshoot is not
            // carried into the growth.
            elapsedStartDelay_ += step;
            return;
        }
        elapsed_ += step;
        GetTransform().SetLocalScale(originalScale_ * std::min(elapsed_ / duration, 1.0f));
        return;
    }
    // Reached on the frame after the full scale was set. With both flags off, later frames change
    // nothing.
    if (disableScriptOnFinish) {
        SetEnabled(false);
    }
    if (deactivateObjectOnFinish) {
        Object().SetActive(false);
    }
}

}  // namespace game
