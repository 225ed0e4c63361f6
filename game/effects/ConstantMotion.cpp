/*
 * Moves or turns an object at fixed speeds. Move scales its speed by the length of each frame, so
 * 2 units per second over 0.02 s gives 0.04, while Rotate applies one ready-made turn per physics
 * step.
 */
#include "game/effects/ConstantMotion.h"

#include "platform/engine/FrameTime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void Move::Describe(engine::TypeBuilder<Move>& type) {
    type.Field("speedX", &Move::speedX).Field("speedY", &Move::speedY).Field("speedZ", &Move::speedZ);
}

void Move::OnFrame() {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + engine::Vector3{speedX, speedY, speedZ} * GetWorld().Time().deltaTime);
}

void Rotate::Describe(engine::TypeBuilder<Rotate>& type) {
    type.Field("speedX", &Rotate::speedX).Field("speedY", &Rotate::speedY).Field("speedZ", &Rotate::speedZ);
}

void Rotate::OnPhysicsStep() {
    const engine::Vector3 speeds{speedX, speedY, speedZ};
    // The step length is constant, so turn_ stays valid until a speed changes; turnSpeeds_ records
    // which speeds it was built from.
    if (speeds != turnSpeeds_) {
        turnSpeeds_ = speeds;
        turn_ = engine::Quaternion::Euler(speeds * engine::FrameTime::kPhysicsStep);
    }
    GetTransform().RotateBy(turn_);
}

}  // namespace game
