/*
 * Blends from a remembered start to the target's position by elapsed time, and resets the clock on
 * landing so that the next enable begins a new trip.
 */
#include "game/effects/MoveTo.h"

#include "game/effects/EffectChecks.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void MoveTo::Describe(engine::TypeBuilder<MoveTo>& type) {
    type.Field("target", &MoveTo::target).Field("duration", &MoveTo::duration).Validation(&MoveTo::Validate);
}

engine::Problem MoveTo::Validate() const {
    return checks::First({engine::checks::RequireObject(target, "target"), checks::Positive(duration, "duration")});
}

// Taken once, so a repeated trip jumps back to this point first.
void MoveTo::OnFirstFrame() { originalPosition_ = GetTransform().Position(); }

void MoveTo::OnFrame() {
    if (!target) {
        return;
    }
    // Read every frame, so a moving target is followed.
    const engine::Vector3 destination = target->GetTransform().Position();
    if (elapsed_ >= duration) {
        elapsed_ = 0.0f;
        GetTransform().SetPosition(destination);
        SetEnabled(false);
        return;
    }
    GetTransform().SetPosition(engine::Lerp(originalPosition_, destination, elapsed_ / duration));
    // Added after the move, so a trip's first frame shows the start position itself.
    elapsed_ += GetWorld().Time().deltaTime;
}

}  // namespace game
