#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace physics {

class PhysicsWorld;
struct BodyEntry;

/// Puts its object, and the colliders of its children that have no body of their own, under the
/// simulation. A dynamic body is moved by the simulation and writes its pose to the transform after
/// every step; a kinematic one follows its transform and pushes dynamic bodies out of its way.
/// Either way, a transform the game moved (directly or through a parent) places the body there
/// before the next step. Field changes take effect at the next step.
class RigidBody final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "RigidBody";
    static void Describe(engine::TypeBuilder<RigidBody>& type);

    float mass = 1.0f;
    /// Slows the body by 1 / (1 + drag·step) per step.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    /// A dynamic body that moves further in one step than half its thinnest part is swept along
    /// its path, so that a fast throw cannot pass through a thin solid between two steps.
    bool continuousCollision = true;

    /// World velocity in units per second, as of the last step or the last SetVelocity. A kinematic
    /// body has none: it moves by being placed, and ignores SetVelocity.
    engine::Vector3 Velocity() const { return velocity_; }
    void SetVelocity(engine::Vector3 velocity);
    /// World angular velocity in radians per second about each axis.
    engine::Vector3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(engine::Vector3 velocity);

    /// Ordinary force mode: acts over the next physics step only, so that step adds force·step/mass
    /// to the velocity. Forces added before one step add up; a kinematic body ignores them.
    void AddForce(engine::Vector3 force);
    /// Turns the body and its object; the simulation continues from there at the next step.
    void SetRotation(engine::Quaternion rotation);

    engine::Problem Validate() const;

protected:
    /// Joins the physics world of the object's world, if it has one.
    void OnEnable() override;
    /// Leaves it; its colliders then belong to the next body above, or are static.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    BodyEntry* entry_ = nullptr;
    std::uint64_t serial_ = 0;
    engine::Vector3 velocity_{};
    engine::Vector3 angularVelocity_{};
    engine::Vector3 force_{};
    bool velocitySet_ = false;
};

}  // namespace physics
