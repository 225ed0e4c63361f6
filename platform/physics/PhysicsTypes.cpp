/*
 * Makes the rigid body and the three concrete collider types known to the global registry; the
 * abstract Collider base is not registered.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/engine/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace physics {

void RegisterPhysicsTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<RigidBody>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
}

}  // namespace physics
