/*
 * Swells an object's x and y scale and brings it back, driven by a phase that climbs to
 * expandShrinkDuration and then falls to 0. TakeScale must run before anything else, since the
 * other steps work from the sizes it stores. The button version plays one pulse per enable on
 * frame time, and the continuous one repeats on physics steps.
 */
#include "game/effects/ExpandShrink2D.h"

#include "game/effects/EffectChecks.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

engine::Problem ExpandShrinkPulse::Validate() const {
    return checks::Positive(expandShrinkDuration, "expandShrinkDuration");
}

void ExpandShrinkPulse::TakeScale() {
    const engine::Vector3 scale = GetTransform().LocalScale();
    originalScaleX_ = scale.x;
    originalScaleY_ = scale.y;
    // A scale of 2 with a ratio of 0.1 gives a target of 2.2. Taken in mid-pulse, the swollen size
    // would become the new resting size.
    targetScaleX_ = originalScaleX_ + originalScaleX_ * expandRatio;
    targetScaleY_ = originalScaleY_ + originalScaleY_ * expandRatio;
}

void ExpandShrinkPulse::Restart() {
    ResetScale();
    duration_ = 0.0f;
    expand_ = true;
}

bool ExpandShrinkPulse::Advance(float step) {
    if (expand_) {
        duration_ += step;
        // The overshoot stays in the phase, so shrinking takes as long as growing did.
        if (duration_ >= expandShrinkDuration) {
            expand_ = false;
        }
        return false;
    }
    duration_ -= step;
    if (duration_ <= 0.0f) {
        expand_ = true;
        return true;
    }
    return false;
}

void ExpandShrinkPulse::ApplyScale() {
    engine::Transform& transform = GetTransform();
    // The current z is used for both ends, so the pulse leaves depth scale alone.
    const engine::Vector3 from{originalScaleX_, originalScaleY_, transform.LocalScale().z};
    const engine::Vector3 to{targetScaleX_, targetScaleY_, from.z};
    transform.SetLocalScale(engine::Lerp(from, to, duration_ / expandShrinkDuration));
}

void ExpandShrinkPulse::ResetScale() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({originalScaleX_, originalScaleY_, transform.LocalScale().z});
}

void ButtonEffectExpandShrink2D::Describe(engine::TypeBuilder<ButtonEffectExpandShrink2D>& type) {
    type.Field("expandRatio", &ButtonEffectExpandShrink2D::expandRatio)
        .Field("expandShrinkDuration", &ButtonEffectExpandShrink2D::expandShrinkDuration)
        .Validation(&ButtonEffectExpandShrink2D::Validate);
}

void ButtonEffectExpandShrink2D::OnFirstFrame() { TakeScale(); }

void ButtonEffectExpandShrink2D::OnFrame() {
    if (Advance(GetWorld().Time().deltaTime)) {
        // Advance has also set the direction back to growing, so the next enable starts a new
        // pulse.
        SetEnabled(false);  // the phase is at or below 0, so the scale below is the resting one
    }
    ApplyScale();
}

void ContinuousExpandAndShrink2D::Describe(engine::TypeBuilder<ContinuousExpandAndShrink2D>& type) {
    type.Field("expandRatio", &ContinuousExpandAndShrink2D::expandRatio)
        .Field("expandShrinkDuration", &ContinuousExpandAndShrink2D::expandShrinkDuration)
        .Validation(&ContinuousExpandAndShrink2D::Validate);
}

// Taken at creation because OnEnable restores the stored scale and needs it filled in.
void ContinuousExpandAndShrink2D::OnCreate() { TakeScale(); }
void ContinuousExpandAndShrink2D::OnEnable() { Restart(); }
// Leaves the object at its resting size instead of frozen in mid-pulse.
void ContinuousExpandAndShrink2D::OnDisable() { Restart(); }

void ContinuousExpandAndShrink2D::OnPhysicsStep() {
    // The result is ignored: at the end of a pulse Advance has already turned to growing, which
    // makes it repeat.
    Advance(engine::FrameTime::kPhysicsStep);
    ApplyScale();
}

}  // namespace game
