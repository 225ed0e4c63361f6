/*
 * Each frame turns the object by a small angle about the target.
 */
#include "game/effects/RotateAround.h"

#include "platform/engine/FieldChecks.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void RotateAround::Describe(engine::TypeBuilder<RotateAround>& type) {
    type.Field("speed", &RotateAround::speed)
        .Field("target", &RotateAround::target)
        .Validation(&RotateAround::Validate);
}

engine::Problem RotateAround::Validate() const { return engine::checks::RequireObject(target, "target"); }

void RotateAround::OnFrame() {
    if (!target) {
        return;
    }
    // The centre is read anew each frame. At speed 90, a frame of 0.02 seconds turns the object by
    // 1.8 degrees.
    GetTransform().RotateAround(target->GetTransform().Position(), {0.0f, 1.0f, 0.0f},
                                speed * GetWorld().Time().deltaTime);
}

}  // namespace game
