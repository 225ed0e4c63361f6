#pragma once

#include "platform/engine/Math.h"

namespace physics {
class Collider;  // defined by the physics module
}

namespace engine {

using Collider = physics::Collider;
class GameObject;

/// One side's view of a collision between two bodies in one physics step.
struct Collision {
    Collider* collider = nullptr;  ///< the other collider
    GameObject* object = nullptr;  ///< the other collider's object
    Vector3 impulse{};             ///< total impulse of the pair's contact points this step
    Vector3 relativeVelocity{};    ///< approach velocity before the contact was resolved
};

enum class ContactPhase { Enter, Stay, Exit };

}  // namespace engine
