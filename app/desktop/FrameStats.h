#pragma once

#include <chrono>
#include <string>

#include "platform/engine/WorldSystem.h"

namespace desktop {

using StatsClock = std::chrono::steady_clock;

/// Measures the simulation part of the physics steps: its first system goes before every other
/// system of the world and its last after them, so the time between is the systems' simulation.
class SimulationTimer {
public:
    SimulationTimer() : first_(*this, true), last_(*this, false) {}
    SimulationTimer(const SimulationTimer&) = delete;
    SimulationTimer& operator=(const SimulationTimer&) = delete;

    engine::WorldSystem& First() { return first_; }
    engine::WorldSystem& Last() { return last_; }
    /// Seconds spent since the last call.
    double Take();

private:
    struct Mark final : engine::WorldSystem {
        Mark(SimulationTimer& owner, bool isStart) : timer(&owner), start(isStart) {}
        void Simulate(engine::World&, float) override;
        SimulationTimer* timer;
        bool start;
    };

    Mark first_;
    Mark last_;
    StatsClock::time_point started_;
    double seconds_ = 0.0;
};

/// Frames per second and where a frame's time goes, averaged over a stretch of frames.
class FrameStats {
public:
    /// One frame: the real time since the previous one began, and the time of its parts.
    void Add(double frameSeconds, double gameSeconds, double physicsSeconds, double drawSeconds);
    long Frames() const { return frames_; }
    double Seconds() const { return total_; }
    /// "N frames in T s: F fps; per frame game G ms, physics P ms, draw D ms (incl. buffer swap)".
    std::string Report() const;
    void Reset() { *this = FrameStats(); }

private:
    long frames_ = 0;
    double total_ = 0.0;
    double game_ = 0.0;
    double physics_ = 0.0;
    double draw_ = 0.0;
};

}  // namespace desktop
