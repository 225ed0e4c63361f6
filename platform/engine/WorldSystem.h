#pragma once

namespace engine {

class World;

/// An engine service that runs inside the frame loop: physics, input, the UI's event system, audio.
/// Systems run in the order they were added; components find one with World::FindSystem.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Each frame after time has advanced, before the physics steps (input and UI events go here).
    virtual void BeginFrame(World&) {}
    /// Once per fixed physics step, after every component's OnPhysicsStep.
    virtual void Simulate(World&, float /*step*/) {}
    /// Each frame after the per-frame hooks and the frame's destroys, before a requested scene load.
    virtual void EndFrame(World&) {}
};

}  // namespace engine
