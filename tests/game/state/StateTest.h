/*
 * Gives the state tests a common fixture that installs a log, a random source, a clock and a
 * preference store for the length of one test, plus short names for spans of ticks.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/MapPreferenceStore.h"
#include "tests/support/TestWorld.h"

namespace state_testing {

/// An empty in-memory store, a settable clock and seeded guard draws for every test.
class StateTest : public ::testing::Test {
protected:
    // Order matters: the scoped installers below refer to these objects, so they must be built
    // after them and, as members are destroyed in reverse, removed before them.
    engine::Log log{nullptr, true};
    engine::SeededRandom random{20261223};
    testing_support::ManualClock clock;
    engine::ScopedService<engine::Log> installedLog{log};
    engine::ScopedService<engine::RandomSource> installedRandom{random};
    engine::ScopedService<const engine::Clock> installedClock{clock};
    prefs::MemoryPreferenceStore store;
    prefs::ScopedPreferenceStore currentStore{store};

    engine::Ticks Now() const { return clock.UtcNow(); }
};

inline constexpr engine::Ticks kSecond = engine::kTicksPerSecond;
inline constexpr engine::Ticks kMinute = engine::kTicksPerMinute;
inline constexpr engine::Ticks kHour = engine::kTicksPerHour;
inline constexpr engine::Ticks kDay = 24 * kHour;

}  // namespace state_testing
