#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/WorldSystem.h"

namespace physics {

class Collider;
class RigidBody;

/// The dynamics world of a scene, on Bullet. Rigid bodies and colliders of the engine world join it
/// when they become enabled on an active object and leave it when they stop.
///
/// Each Simulate: place the bodies and colliders the game moved, apply forces, step once by the
/// fixed step, write dynamic poses and velocities back, then deliver the step's contact reports to
/// every component of the two colliders' objects, in the order the colliders first joined (never
/// Bullet's). A pair is reported only with a rigid body on at least one side, and two solids only
/// when one of them is dynamic. Report hooks may enable, disable and destroy anything: a pair whose
/// collider was destroyed ends silently, one whose collider was disabled or deactivated ends with
/// an exit, and every exit follows an enter. The same inputs give the same results, bit for bit.
///
/// The owner adds it to the engine world and removes it before it dies.
class PhysicsWorld final : public engine::WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    engine::Vector3 Gravity() const { return gravity_; }
    void SetGravity(engine::Vector3 gravity);

    void Simulate(engine::World& world, float step) override;

private:
    friend class Collider;
    friend class RigidBody;
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    engine::Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<Impl> impl_;
};

}  // namespace physics
