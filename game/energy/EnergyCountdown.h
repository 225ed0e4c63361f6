#pragma once

#include <cstdint>

#include "platform/engine/Clock.h"

namespace game {

/// The displays' local copy of the energy meter: the count and the wait for the next unit, read from
/// the store only when asked and counted down by frame time in between, so a frame costs no store access.
class EnergyCountdown {
public:
    /// Credits what the meter has earned, then takes the count and the wait from it.
    void Read();
    /// Counts the wait down by a frame's game time (so faster at game speed 2). True when the wait
    /// has run out while the meter refills: the caller reads the meter again.
    bool CountDown(float deltaTime);

    std::int32_t Energy() const { return energy_; }
    engine::Ticks TicksLeft() const { return ticksLeft_; }

private:
    engine::Ticks ticksLeft_ = 0;
    std::int32_t energy_ = 0;
};

}  // namespace game
