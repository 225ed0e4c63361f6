#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/state/SavedKeys.h"
#include "platform/engine/Clock.h"

// Progress values are saved with a random seed and a hash of value and seed, so that hand edits
// of the saved data are noticed. Each family has its own constants; they are fixed forever, since
// saved games hold hashes made with them.
namespace game::guard {

/// A guarded integer: hash = (value * multiplier + addend) rem seed, 32-bit wrapping, or with
/// seedPlusRemainder seed + (value * multiplier rem seed).
struct IntFamily {
    std::string_view valueKey, seedKey, hashKey;
    std::int32_t seedMin, seedMax;  // seeds are drawn from [seedMin, seedMax)
    std::int32_t multiplier;
    std::int32_t addend = 0;
    bool seedPlusRemainder = false;
    std::int32_t absentSeed = 1;
    std::int32_t absentHash = -1;
    bool absentValueIsUnset = false;  // a missing value key reads as unset without looking at the guard
};

/// A guarded float: hash = int32(floor(value * multiplier)) rem seed. A missing value key reads
/// as unset.
struct FloatFamily {
    std::string_view valueKey, seedKey, hashKey;
    std::int32_t seedMin, seedMax;
    float multiplier;
};

/// A guarded tick count, value, seed and hash all saved as decimal text:
/// hash = (ticks / divisor + addend) rem seed, 64-bit.
struct TicksFamily {
    std::string_view valueKey, seedKey, hashKey;
    std::int32_t seedMin, seedMax;
    engine::Ticks divisor = 1;
    engine::Ticks addend = 0;
    bool absentReadsAsNow = false;  // missing value and hash read as now and the seed as -1; else 0, -1 and 1
};

// The families' constants, chosen once.
inline constexpr FloatFamily kMoney{.valueKey = keys::kMoney,
                                    .seedKey = keys::kMoneySeed,
                                    .hashKey = keys::kMoneyHash,
                                    .seedMin = 10'000,
                                    .seedMax = 1'000'000,
                                    .multiplier = 7.0f};
inline constexpr FloatFamily kCumulativeMoney{.valueKey = keys::kCumulativeMoney,
                                              .seedKey = keys::kCumulativeMoneySeed,
                                              .hashKey = keys::kCumulativeMoneyHash,
                                              .seedMin = 20'000,
                                              .seedMax = 900'000,
                                              .multiplier = 3.0f};
inline constexpr IntFamily kCapacity{.valueKey = keys::kCapacity,
                                     .seedKey = keys::kCapacitySeed,
                                     .hashKey = keys::kCapacityHash,
                                     .seedMin = 1'000,
                                     .seedMax = 50'000,
                                     .multiplier = 37};
inline constexpr IntFamily kFireCapacity{.valueKey = keys::kFireCapacity,
                                         .seedKey = keys::kFireCapacitySeed,
                                         .hashKey = keys::kFireCapacityHash,
                                         .seedMin = 2'000,
                                         .seedMax = 60'000,
                                         .multiplier = 41};
inline constexpr IntFamily kStoryLane{.valueKey = keys::kStoryLane,
                                      .seedKey = keys::kStoryLaneSeed,
                                      .hashKey = keys::kStoryLaneHash,
                                      .seedMin = 500,
                                      .seedMax = 40'000,
                                      .multiplier = 29,
                                      .absentValueIsUnset = true};
inline constexpr IntFamily kEnergy{.valueKey = keys::kEnergy,
                                   .seedKey = keys::kEnergySeed,
                                   .hashKey = keys::kEnergyHash,
                                   .seedMin = 3'000,
                                   .seedMax = 70'000,
                                   .multiplier = 17,
                                   .addend = 5,
                                   .absentHash = 1};
inline constexpr IntFamily kRewardDays{.valueKey = keys::kRewardDays,
                                       .seedKey = keys::kRewardDaysSeed,
                                       .hashKey = keys::kRewardDaysHash,
                                       .seedMin = 1'500,
                                       .seedMax = 45'000,
                                       .multiplier = 23,
                                       .seedPlusRemainder = true};
inline constexpr TicksFamily kEnergyTimestamp{.valueKey = keys::kEnergyTimestamp,
                                              .seedKey = keys::kEnergyTimestampSeed,
                                              .hashKey = keys::kEnergyTimestampHash,
                                              .seedMin = 100'000,
                                              .seedMax = 9'000'000,
                                              .divisor = 1'000,
                                              .addend = 77,
                                              .absentReadsAsNow = true};
inline constexpr TicksFamily kRewardSlotStart{.valueKey = keys::kRewardSlotStart,
                                              .seedKey = keys::kRewardSlotStartSeed,
                                              .hashKey = keys::kRewardSlotStartHash,
                                              .seedMin = 200'000,
                                              .seedMax = 8'000'000};

/// The saved value when it passes its check; nullopt when it is absent or fails.
std::optional<std::int32_t> Read(const IntFamily& family);
std::optional<float> Read(const FloatFamily& family);
/// now stands in for missing keys of the families that read them as now.
std::optional<engine::Ticks> Read(const TicksFamily& family, engine::Ticks now);

/// Stores the value with a fresh seed and its hash, then saves the store.
void Write(const IntFamily& family, std::int32_t value);
void Write(const FloatFamily& family, float value);
void Write(const TicksFamily& family, engine::Ticks value);
/// As Write without the save, for values that change together under one save.
void Store(const IntFamily& family, std::int32_t value);
void Store(const FloatFamily& family, float value);
void Store(const TicksFamily& family, engine::Ticks value);

/// The hash parts, for checks by hand: truncating remainder where a seed of 0 leaves the quantity
/// as it is and a seed of -1 gives 0.
std::int32_t Remainder(std::int32_t quantity, std::int32_t seed);
engine::Ticks Remainder(engine::Ticks quantity, engine::Ticks seed);
/// floor(value) as a 32-bit integer, saturating; positive infinity and NaN give the smallest.
std::int32_t FloorToInt32(float value);

}  // namespace game::guard
