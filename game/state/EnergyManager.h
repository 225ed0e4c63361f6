#pragma once

#include <cstdint>

#include "platform/engine/Clock.h"

namespace game {

/// The player's energy: starting the oven costs one unit, and one unit comes back for every full
/// 30 minutes of universal time, whether the game ran or not, up to MAX_ENERGY. Nothing is kept in
/// memory; every call reads and writes the preference store. Until the intro has been played the
/// meter reads as full and earns nothing. A saved count below 0, which no play reaches, is an edit:
/// like a count whose guard fails, it reads as 0 and 0 is written back.
class EnergyManager {
public:
    EnergyManager() = delete;

    static constexpr std::int32_t MAX_ENERGY = 5;
    static constexpr std::int64_t TICKS_PER_SECOND = engine::kTicksPerSecond;

    /// Credits what has been earned, then returns the count.
    static std::int32_t GetEnergy();
    /// Takes one unit if there is one.
    static bool UseEnergy();
    /// Ticks until the next unit, 0 at or above the maximum.
    static engine::Ticks GetTicksToNextEnergy();
    /// Adds exactly one unit, whatever the argument, with no upper bound.
    static void AddEnergy(int energy);
    /// Gives a new player the initial energy; does nothing once the disclaimer has been shown.
    static void InitializeEnergy();
    /// Credits one unit per whole interval passed since the refill timestamp, up to the maximum.
    static void UpdateEnergy();

private:
    static constexpr std::int32_t INITIAL_ENERGY = 7;
    static constexpr std::int32_t SECONDS_PER_ENERGY = 1800;
    static constexpr engine::Ticks kInterval = SECONDS_PER_ENERGY * TICKS_PER_SECOND;

    static std::int32_t ReadEnergy();
    static void WriteEnergy(std::int32_t energy);
    static engine::Ticks ReadTimestamp();
    static void WriteTimestamp(engine::Ticks timestamp);
};

}  // namespace game
