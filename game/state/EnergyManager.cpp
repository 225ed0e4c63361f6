#include "game/state/EnergyManager.h"

#include <algorithm>
#include <limits>

#include "game/state/GameProgress.h"
#include "game/state/GuardedValue.h"
#include "game/state/TickMath.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Service.h"
#include "platform/prefs/CurrentPreferences.h"

namespace game {

namespace {

engine::Ticks Now() { return engine::Service<const engine::Clock>::Get().UtcNow(); }

}  // namespace

std::int32_t EnergyManager::GetEnergy() {
    UpdateEnergy();
    return ReadEnergy();
}

bool EnergyManager::UseEnergy() {
    UpdateEnergy();
    const std::int32_t energy = ReadEnergy();
    if (energy <= 0) return false;
    // A full meter starts a fresh interval at the moment of use; a running one continues.
    if (energy == MAX_ENERGY) WriteTimestamp(Now());
    WriteEnergy(energy - 1);
    return true;
}

engine::Ticks EnergyManager::GetTicksToNextEnergy() {
    UpdateEnergy();
    if (ReadEnergy() >= MAX_ENERGY) return 0;
    return SubtractTicks(AddTicks(ReadTimestamp(), kInterval), Now());
}

void EnergyManager::AddEnergy(int /*energy*/) {
    UpdateEnergy();
    const std::int32_t energy = ReadEnergy();
    WriteEnergy(energy < std::numeric_limits<std::int32_t>::max() ? energy + 1 : energy);
}

void EnergyManager::InitializeEnergy() {
    if (GameProgress::DisclaimerShown()) return;
    WriteEnergy(INITIAL_ENERGY);
    WriteTimestamp(Now());
}

void EnergyManager::UpdateEnergy() {
    const engine::Ticks timestamp = ReadTimestamp();
    const engine::Ticks now = Now();
    if (timestamp > now) {
        // The clock was set back: restart the interval rather than wait for the old time to return.
        WriteTimestamp(now);
        return;
    }
    const std::int32_t energy = ReadEnergy();
    if (energy >= MAX_ENERGY) return;
    // All whole intervals are credited at once, each moving the timestamp on by one, with one save:
    // the same as one unit at a time, however far back the saved time.
    // Unsigned 64-bit arithmetic is exact here, since timestamp <= now and 0 <= energy < MAX_ENERGY.
    const std::uint64_t elapsed = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(timestamp);
    const auto missing = static_cast<std::uint64_t>(std::int64_t{MAX_ENERGY} - energy);
    const std::uint64_t units = std::min(elapsed / static_cast<std::uint64_t>(kInterval), missing);
    if (units == 0) return;
    guard::Store(guard::kEnergy, static_cast<std::int32_t>(energy + static_cast<std::int64_t>(units)));
    guard::Store(guard::kEnergyTimestamp, static_cast<engine::Ticks>(static_cast<std::uint64_t>(timestamp) +
                                                                     units * static_cast<std::uint64_t>(kInterval)));
    prefs::CurrentStore().Save();
}

std::int32_t EnergyManager::ReadEnergy() {
    if (!GameProgress::IntroCutscenePlayed()) return MAX_ENERGY;
    // No play takes the count below 0, so a count below it is an edit and is mended like a broken guard.
    if (const auto energy = guard::Read(guard::kEnergy); energy && *energy >= 0) return *energy;
    WriteEnergy(0);
    return 0;
}

void EnergyManager::WriteEnergy(std::int32_t energy) { guard::Write(guard::kEnergy, energy); }

engine::Ticks EnergyManager::ReadTimestamp() {
    if (!GameProgress::IntroCutscenePlayed()) return 0;
    const engine::Ticks now = Now();
    if (const auto timestamp = guard::Read(guard::kEnergyTimestamp, now)) return *timestamp;
    WriteTimestamp(now);
    return now;
}

void EnergyManager::WriteTimestamp(engine::Ticks timestamp) { guard::Write(guard::kEnergyTimestamp, timestamp); }

}  // namespace game
