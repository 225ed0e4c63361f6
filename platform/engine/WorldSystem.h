#pragma once

namespace engine {

class World;

/// An engine service that runs inside the frame loop: physics, input, the UI's event system, audio.
/// Systems run in the order they were added; components find one with World::FindSystem.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// First in each frame, before time advances and the work other threads posted runs.
    virtual void OpenFrame(World&) {}
    /// Each frame after time has advanced, before the physics steps (input and UI events go here).
    virtual void BeginFrame(World&) {}
    /// Once per fixed physics step, after every component's OnPhysicsStep.
    virtual void Simulate(World&, float /*step*/) {}
    /// Each frame after the per-frame hooks and the frame's destroys, before a requested scene load.
    virtual void EndFrame(World&) {}
    /// Last in each frame, after a requested scene has replaced this one: nothing of the frame is left.
    virtual void CloseFrame(World&) {}
};

}  // namespace engine
