#pragma once

namespace engine {

class World;

/// An engine service that runs inside the frame loop (physics, for one).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Once per fixed physics step, after every component's OnPhysicsStep.
    virtual void Simulate(World& world, float step) = 0;
};

}  // namespace engine
