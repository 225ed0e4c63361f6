/*
 * Saves each value with a random seed and a hash of the two, and on reading recomputes the hash to
 * decide whether the value is accepted. Store draws the seed and sets the three keys, Write adds
 * the save, and Read returns nullopt on a mismatch, leaving the fallback to the caller. Both
 * directions share the HashOf overloads, so changing their arithmetic would make values in
 * existing saves fail.
 */
#include "game/state/GuardedValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/prefs/CurrentPreferences.h"

namespace game::guard {

namespace {

using Limits32 = std::numeric_limits<std::int32_t>;

// Products and sums wrap as 32- or 64-bit integers do on the machine, without overflow.
std::int32_t Wrap32(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }
engine::Ticks Wrap64(std::uint64_t bits) { return static_cast<engine::Ticks>(bits); }

std::int32_t HashOf(const IntFamily& family, std::int32_t value, std::int32_t seed) {
    const std::int32_t scaled =
        Wrap32(static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(family.multiplier));
    if (family.seedPlusRemainder) {
        // For kRewardDays, 4 days with seed 1500 give 4 * 23 = 92, 92 rem 1500 = 92, and a hash of
        // 1592.
        return Wrap32(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(Remainder(scaled, seed)));
    }
    // For kEnergy, a count of 5 with seed 3000 gives 5 * 17 + 5 = 90, and 90 rem 3000 = 90.
    return Remainder(Wrap32(static_cast<std::uint32_t>(scaled) + static_cast<std::uint32_t>(family.addend)), seed);
}

std::int32_t HashOf(const FloatFamily& family, float value, std::int32_t seed) {
    // Money of 12.5 gives 12.5 * 7 = 87.5, floored to 87, which any seed of that family leaves as
    // 87.
    return Remainder(FloorToInt32(value * family.multiplier), seed);
}

engine::Ticks HashOf(const TicksFamily& family, engine::Ticks value, engine::Ticks seed) {
    // The division drops the fraction before the addend goes in: 1234567 ticks with divisor 1000
    // and addend 77 give 1234 + 77 = 1311. A family's divisor must not be 0.
    const engine::Ticks reduced = value / family.divisor;
    return Remainder(Wrap64(static_cast<std::uint64_t>(reduced) + static_cast<std::uint64_t>(family.addend)), seed);
}

std::int32_t DrawSeed(std::int32_t seedMin, std::int32_t seedMax) {
    // The families' ranges start at 500 or higher, so a seed of 0, 1 or -1 comes from a default or
    // an edited save, not from a draw.
    return engine::Service<engine::RandomSource>::Get().Range(seedMin, seedMax);
}

/// Decimal text of a 64-bit integer (digits with an optional leading minus); nullopt otherwise.
std::optional<engine::Ticks> ParseTicks(std::string_view text) {
    engine::Ticks value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12a" parses as 12 and is
    // refused because rest is not at the end. A number too large for 64 bits sets the error.
    if (error != std::errc() || rest != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::int32_t Remainder(std::int32_t quantity, std::int32_t seed) {
    // A missing or edited seed key can yield unusual seeds, and % by 0 is undefined, so 0 is
    // handled before the division.
    if (seed == 0) return quantity;
    if (seed == -1) return 0;  // also spares the one remainder that overflows
    return quantity % seed;
}

engine::Ticks Remainder(engine::Ticks quantity, engine::Ticks seed) {
    if (seed == 0) return quantity;
    if (seed == -1) return 0;
    return quantity % seed;
}

std::int32_t FloorToInt32(float value) {
    const float floored = std::floor(value);
    if (std::isnan(floored) || floored == std::numeric_limits<float>::infinity()) return Limits32::min();
    // 2147483648 is 2^31, one above the largest 32-bit integer, which a float cannot hold exactly.
    // Casting a float outside the range is undefined, so both ends are caught before the cast.
    if (floored >= 2147483648.0f) return Limits32::max();
    if (floored < -2147483648.0f) return Limits32::min();
    return static_cast<std::int32_t>(floored);
}

std::optional<std::int32_t> Read(const IntFamily& family) {
    const prefs::PreferenceStore& store = prefs::CurrentStore();
    if (family.absentValueIsUnset && !store.HasKey(family.valueKey)) return std::nullopt;
    const std::int32_t value = store.GetInt(family.valueKey, 0);
    const std::int32_t seed = store.GetInt(family.seedKey, family.absentSeed);
    const std::int32_t hash = store.GetInt(family.hashKey, family.absentHash);
    // With all three keys missing, the value is 0 and the seed 1, so a plain remainder is 0 and
    // matches neither -1 nor kEnergy's 1. An untouched save therefore reads as nullopt, not as a
    // valid 0.
    if (HashOf(family, value, seed) != hash) return std::nullopt;
    return value;
}

std::optional<float> Read(const FloatFamily& family) {
    const prefs::PreferenceStore& store = prefs::CurrentStore();
    if (!store.HasKey(family.valueKey)) return std::nullopt;
    const float value = store.GetFloat(family.valueKey, 0.0f);
    const std::int32_t seed = store.GetInt(family.seedKey, 1);
    const std::int32_t hash = store.GetInt(family.hashKey, -1);
    if (HashOf(family, value, seed) != hash) return std::nullopt;
    return value;
}

std::optional<engine::Ticks> Read(const TicksFamily& family, engine::Ticks now) {
    const prefs::PreferenceStore& store = prefs::CurrentStore();
    const std::string nowText = std::to_string(now);
    // For a family that reads missing keys as now, the default seed of -1 makes the hash 0, which
    // differs from the default hash unless now is 0. So a missing timestamp normally fails the
    // check and the caller picks the start.
    const auto value = ParseTicks(store.GetString(family.valueKey, family.absentReadsAsNow ? nowText : "0"));
    const auto seed = ParseTicks(store.GetString(family.seedKey, family.absentReadsAsNow ? "-1" : "1"));
    const auto hash = ParseTicks(store.GetString(family.hashKey, family.absentReadsAsNow ? nowText : "-1"));
    // Text that is not a number cannot have been written here: it fails like any other edit.
    if (!value || !seed || !hash || HashOf(family, *value, *seed) != *hash) return std::nullopt;
    return *value;
}

void Write(const IntFamily& family, std::int32_t value) {
    Store(family, value);
    prefs::CurrentStore().Save();
}

void Write(const FloatFamily& family, float value) {
    Store(family, value);
    prefs::CurrentStore().Save();
}

void Write(const TicksFamily& family, engine::Ticks value) {
    Store(family, value);
    prefs::CurrentStore().Save();
}

void Store(const IntFamily& family, std::int32_t value) {
    prefs::PreferenceStore& store = prefs::CurrentStore();
    store.SetInt(family.valueKey, value);
    // The seed is new on each write, so seed and hash must be replaced together with the value;
    // updating one key alone would normally break the check.
    const std::int32_t seed = DrawSeed(family.seedMin, family.seedMax);
    store.SetInt(family.seedKey, seed);
    store.SetInt(family.hashKey, HashOf(family, value, seed));
}

void Store(const FloatFamily& family, float value) {
    prefs::PreferenceStore& store = prefs::CurrentStore();
    store.SetFloat(family.valueKey, value);
    const std::int32_t seed = DrawSeed(family.seedMin, family.seedMax);
    store.SetInt(family.seedKey, seed);
    store.SetInt(family.hashKey, HashOf(family, value, seed));
}

void Store(const TicksFamily& family, engine::Ticks value) {
    prefs::PreferenceStore& store = prefs::CurrentStore();
    store.SetString(family.valueKey, std::to_string(value));
    const std::int32_t seed = DrawSeed(family.seedMin, family.seedMax);
    // The drawn 32-bit seed is widened for the 64-bit hash, and saved as text because Read parses
    // all three tick keys with ParseTicks.
    store.SetString(family.seedKey, std::to_string(seed));
    store.SetString(family.hashKey, std::to_string(HashOf(family, value, seed)));
}

}  // namespace game::guard
