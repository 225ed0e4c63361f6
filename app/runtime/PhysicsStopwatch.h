#pragma once

#include <chrono>

#include "platform/engine/WorldSystem.h"

namespace app {

/// Measures the real time of the physics steps: one system placed before the world's own systems and
/// one after them (see Session), so what lies between (the simulation and the contact hooks it runs)
/// is what is timed.
class PhysicsStopwatch {
public:
    /// To be added to the world before the physics world.
    engine::WorldSystem& Begin() { return begin_; }
    /// To be added after it.
    engine::WorldSystem& End() { return end_; }

    /// Seconds of real time measured since the last Reset.
    double Seconds() const { return seconds_; }
    void Reset() { seconds_ = 0.0; }

private:
    using Clock = std::chrono::steady_clock;

    class StartMark final : public engine::WorldSystem {
    public:
        explicit StartMark(PhysicsStopwatch& owner) : owner_(owner) {}
        void Simulate(engine::World&, float) override { owner_.started_ = Clock::now(); }

    private:
        PhysicsStopwatch& owner_;
    };

    class StopMark final : public engine::WorldSystem {
    public:
        explicit StopMark(PhysicsStopwatch& owner) : owner_(owner) {}
        void Simulate(engine::World&, float) override {
            owner_.seconds_ += std::chrono::duration<double>(Clock::now() - owner_.started_).count();
        }

    private:
        PhysicsStopwatch& owner_;
    };

    StartMark begin_{*this};
    StopMark end_{*this};
    Clock::time_point started_{};
    double seconds_ = 0.0;
};

}  // namespace app
