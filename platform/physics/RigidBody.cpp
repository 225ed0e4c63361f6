/*
 * Holds what the game asks of a body until the simulation takes it. Velocities and forces are only
 * stored here, while a rotation goes straight to the transform. Enabling joins the PhysicsWorld
 * found in the object's world, and disabling leaves the one that was joined.
 */
#include "platform/physics/RigidBody.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

void RigidBody::Describe(engine::TypeBuilder<RigidBody>& type) {
    type.Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("continuousCollision", &RigidBody::continuousCollision)
        .Validation(&RigidBody::Validate);
}

void RigidBody::SetVelocity(engine::Vector3 velocity) {
    velocity_ = velocity;
    velocitySet_ = true;
}

void RigidBody::SetAngularVelocity(engine::Vector3 velocity) {
    angularVelocity_ = velocity;
    // The flag is shared with SetVelocity, so it does not tell which of the two was set.
    velocitySet_ = true;
}

void RigidBody::AddForce(engine::Vector3 force) { force_ += force; }

void RigidBody::SetRotation(engine::Quaternion rotation) { GetTransform().SetRotation(rotation); }

engine::Problem RigidBody::Validate() const {
    // Negated so that NaN fails too: NaN > 0 is false, while a test for mass <= 0 would let it
    // pass.
    if (!(mass > 0.0f)) {
        return "field \"mass\": must be above 0, not " + std::to_string(mass);
    }
    if (!(drag >= 0.0f)) {
        return "field \"drag\": must be 0 or more, not " + std::to_string(drag);
    }
    if (!(angularDrag >= 0.0f)) {
        return "field \"angularDrag\": must be 0 or more, not " + std::to_string(angularDrag);
    }
    return std::nullopt;
}

void RigidBody::OnEnable() {
    if (auto* physics = GetWorld().FindSystem<PhysicsWorld>()) {
        physics->Add(*this);
    }
}

void RigidBody::OnDisable() {
    // Stays null when OnEnable found no physics world.
    if (physics_ != nullptr) {
        physics_->Remove(*this);
    }
}

}  // namespace physics
