#pragma once

namespace physics {

/// Registers the rigid body and every collider type with the global registry.
void RegisterPhysicsTypes();

}  // namespace physics
