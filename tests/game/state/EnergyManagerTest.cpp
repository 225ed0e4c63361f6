/*
 * Checks the energy meter, a saved count and a timestamp that together give one unit per whole 30
 * minutes up to a maximum of 5. Reading the energy first credits the intervals that have passed
 * and moves the timestamp by just the intervals credited, so a partial interval carries over.
 * Counts above 5 can come from the first grant or from AddEnergy and do not refill. Tests set the
 * pair through Meter or the manager, move the clock and compare the saved pair and the remaining
 * wait.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/GuardedValue.h"
#include "game/state/SavedKeys.h"
#include "tests/game/state/StateTest.h"

namespace {

using game::EnergyManager;
using game::GameProgress;
using namespace state_testing;
namespace guard = game::guard;
namespace keys = game::keys;

constexpr engine::Ticks kInterval = 30 * kMinute;

class EnergyManagerTest : public StateTest {
protected:
    // Until the intro is played the meter reads as full and nothing is saved, which would hide the
    // refill.
    void SetUp() override { GameProgress::SetIntroCutscenePlayed(true); }

    // Saves both halves with valid guards, so a test can start from a chosen state, including
    // counts and times out of range.
    void Meter(std::int32_t energy, engine::Ticks timestamp) {
        guard::Write(guard::kEnergy, energy);
        guard::Write(guard::kEnergyTimestamp, timestamp);
    }
    // These bypass EnergyManager, whose GetEnergy would credit elapsed time and change the values
    // being checked.
    std::optional<std::int32_t> StoredEnergy() { return guard::Read(guard::kEnergy); }
    std::optional<engine::Ticks> StoredTimestamp() { return guard::Read(guard::kEnergyTimestamp, Now()); }
};

TEST_F(EnergyManagerTest, ANewPlayerGetsSevenAndTheThirdUseStartsTheRefill) {
    const engine::Ticks agreed = Now();
    EnergyManager::InitializeEnergy();
    GameProgress::SetDisclaimerShown(true);
    // The result is still 7 and not 14.
    EnergyManager::InitializeEnergy();  // a second tap gives nothing
    EXPECT_EQ(EnergyManager::GetEnergy(), 7);

    clock.Advance(5 * kMinute);
    // These two uses go from 7 to 6 to 5. The next one goes from 5 to 4, below the maximum, and so
    // sets the timestamp to the present.
    EXPECT_TRUE(EnergyManager::UseEnergy());
    EXPECT_TRUE(EnergyManager::UseEnergy());
    EXPECT_EQ(StoredTimestamp(), agreed) << "uses above the maximum start no interval";
    EXPECT_EQ(EnergyManager::GetTicksToNextEnergy(), 0);
    EXPECT_TRUE(EnergyManager::UseEnergy());
    const engine::Ticks usedAtFive = Now();
    EXPECT_EQ(StoredTimestamp(), usedAtFive);
    EXPECT_EQ(EnergyManager::GetEnergy(), 4);
    EXPECT_EQ(EnergyManager::GetTicksToNextEnergy(), kInterval);

    clock.Advance(kInterval);
    EXPECT_EQ(EnergyManager::GetEnergy(), 5);
    EXPECT_EQ(StoredTimestamp(), usedAtFive + kInterval) << "a full meter keeps its last timestamp";
}

TEST_F(EnergyManagerTest, OneUnitPerWholeIntervalUpToTheMaximum) {
    struct Case {
        const char* what;
        std::int32_t energy;
        engine::Ticks elapsed;
        std::int32_t energyAfter;
        engine::Ticks timestampMoved;
        engine::Ticks ticksToNext;
    };
    // From empty, 130 minutes hold four whole intervals: four units, the timestamp moves by 120
    // minutes, and the 10 left over make the next wait 20. From one unit, five hours hold ten
    // intervals but four fill the meter, so the timestamp moves by four.
    const Case cases[] = {
        {"one tick short", 4, kInterval - 1, 4, 0, 1},
        {"exactly one interval", 4, kInterval, 5, kInterval, 0},
        {"one tick over", 4, kInterval + 1, 5, kInterval, 0},
        {"2 h 10 min from empty", 0, 2 * kHour + 10 * kMinute, 4, 2 * kHour, 20 * kMinute},
        {"5 h from one", 1, 5 * kHour, 5, 4 * kInterval, 0},
        {"no time", 2, 0, 2, 0, kInterval},
    };
    for (const Case& c : cases) {
        const engine::Ticks start = Now();
        // The clock stands still in this loop; elapsed time comes from placing the timestamp in
        // the past.
        Meter(c.energy, start - c.elapsed);
        EXPECT_EQ(EnergyManager::GetEnergy(), c.energyAfter) << c.what;
        EXPECT_EQ(StoredTimestamp(), start - c.elapsed + c.timestampMoved) << c.what;
        EXPECT_EQ(EnergyManager::GetTicksToNextEnergy(), c.ticksToNext) << c.what;
    }
}

TEST_F(EnergyManagerTest, ExtraUnitsGoAboveTheMaximumWithoutMovingTheTimestamp) {
    // A timestamp ten minutes old shows which operation moves it: neither the extra unit nor the
    // use from 6 to 5 does.
    const engine::Ticks timestamp = Now() - 10 * kMinute;
    Meter(5, timestamp);
    EnergyManager::AddEnergy(2);  // one unit, whatever the argument
    EXPECT_EQ(EnergyManager::GetEnergy(), 6);
    EXPECT_EQ(EnergyManager::GetTicksToNextEnergy(), 0);
    EXPECT_TRUE(EnergyManager::UseEnergy());
    EXPECT_EQ(StoredTimestamp(), timestamp);
    EXPECT_TRUE(EnergyManager::UseEnergy());
    // The use from 5 to 4 starts a fresh interval. Were the old timestamp kept, time spent with a
    // full meter would count towards the refill.
    EXPECT_EQ(StoredTimestamp(), Now());
    EXPECT_EQ(EnergyManager::GetEnergy(), 4);
}

TEST_F(EnergyManagerTest, AnEmptyMeterRefusesAndWritesNothing) {
    Meter(0, Now() - 10 * kMinute);
    // Counted after Meter, whose own writes must not be mixed with those of the refused use.
    const int saves = store.SaveCount();
    EXPECT_FALSE(EnergyManager::UseEnergy());
    EXPECT_EQ(store.SaveCount(), saves);
    EXPECT_EQ(EnergyManager::GetTicksToNextEnergy(), 20 * kMinute);
}

TEST_F(EnergyManagerTest, AClockSetBackRestartsTheIntervalAndCreditsNothing) {
    const engine::Ticks timestamp = Now();
    Meter(3, timestamp);
    // A single tick back puts the timestamp in the future. It is pulled back to the present, so
    // the next unit comes a full interval after that moment.
    clock.SetUtc(timestamp - 1);
    EXPECT_EQ(EnergyManager::GetEnergy(), 3);
    EXPECT_EQ(StoredTimestamp(), timestamp - 1);
    clock.Advance(kInterval - 1);
    EXPECT_EQ(EnergyManager::GetEnergy(), 3);
    clock.Advance(1);
    EXPECT_EQ(EnergyManager::GetEnergy(), 4);
}

TEST_F(EnergyManagerTest, ABrokenGuardIsRepairedWithTheFallback) {
    // One minute is less than an interval, so no refill hides the fallback to 0.
    Meter(4, Now() - kMinute);
    store.SetInt(keys::kEnergy, 5);
    EXPECT_EQ(EnergyManager::GetEnergy(), 0);
    // The default of -1 tells a saved 0 from a missing key.
    EXPECT_EQ(store.GetInt(keys::kEnergy, -1), 0);
    EXPECT_EQ(StoredEnergy(), 0) << "0 is written back with a valid guard";

    Meter(2, Now() - 20 * kMinute);
    store.SetString(keys::kEnergyTimestamp, "not a time");
    // An unreadable time restarts the interval: the wait is the full 30 minutes and not the 10
    // that were left.
    EXPECT_EQ(EnergyManager::GetTicksToNextEnergy(), kInterval);
    EXPECT_EQ(StoredTimestamp(), Now());

    // A missing family fails the same way once the intro has been played.
    store.DeleteAll();
    // DeleteAll removed the intro flag too, and without it the meter would read as full.
    GameProgress::SetIntroCutscenePlayed(true);
    EXPECT_EQ(EnergyManager::GetEnergy(), 0);
    EXPECT_EQ(StoredEnergy(), 0);
    EXPECT_EQ(StoredTimestamp(), Now());
}

// Times far back are credited in one step, with one save. No play takes the count below 0, so a
// count below it is an edit: it reads as 0, written back, and earns no more than an empty meter.
TEST_F(EnergyManagerTest, HandEditedCountsAndTimesAreCreditedAtOnce) {
    using Int32 = std::numeric_limits<std::int32_t>;
    struct Case {
        const char* what;
        std::int32_t energy;
        engine::Ticks elapsed;
        std::int32_t energyAfter;
        engine::Ticks timestampMoved;
    };
    // A negative count starts from 0, not from its own value: -30,000 after three intervals gives
    // 3. The timestamp moves by the units credited, five intervals out of 40,000.
    const Case cases[] = {
        {"empty, long ago", 0, 40'000 * kInterval + kMinute, 5, 5 * kInterval},
        {"-1, long ago", -1, 40'000 * kInterval + kMinute, 5, 5 * kInterval},
        {"-30,000, three intervals ago", -30'000, 3 * kInterval + kMinute, 3, 3 * kInterval},
        {"the smallest count, three intervals ago", Int32::min(), 3 * kInterval + 5 * kMinute, 3, 3 * kInterval},
        {"the smallest count, just now", Int32::min(), kInterval - 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Ticks timestamp = Now() - c.elapsed;
        Meter(c.energy, timestamp);
        const int saves = store.SaveCount();
        EnergyManager::UpdateEnergy();
        const int mended = c.energy < 0 ? 1 : 0;
        // Writing back a negative count costs one save and crediting costs one more, however many
        // units it adds. The smallest count after three intervals therefore takes two saves, and
        // the same count just now takes one.
        EXPECT_EQ(store.SaveCount() - saves, mended + (c.energyAfter == 0 ? 0 : 1));
        EXPECT_EQ(StoredEnergy(), c.energyAfter);
        EXPECT_EQ(StoredTimestamp(), timestamp + c.timestampMoved);
        // Checked last because a successful use spends a unit and changes the saved count.
        EXPECT_EQ(EnergyManager::UseEnergy(), c.energyAfter > 0) << "play is open once a unit is there";
    }
}

TEST_F(EnergyManagerTest, TimesAtTheEndsOfTheTickRangeNeitherOverflowNorLoop) {
    using Int64 = std::numeric_limits<engine::Ticks>;
    // Now() minus the smallest tick value does not fit in 64 bits for a clock at or after 0, so
    // the elapsed time cannot be found by plain subtraction.
    Meter(4, Int64::min());
    EXPECT_EQ(EnergyManager::GetEnergy(), 5);
    // One unit was missing from the meter, so the timestamp moves by one interval despite the
    // enormous elapsed time.
    EXPECT_EQ(StoredTimestamp(), Int64::min() + kInterval);

    Meter(3, Int64::max());
    EXPECT_EQ(EnergyManager::GetEnergy(), 3);
    EXPECT_EQ(StoredTimestamp(), Now()) << "a time in the future restarts the interval";

    // The smallest count at the start of the tick range: read as 0, it fills the meter and no more.
    Meter(std::numeric_limits<std::int32_t>::min(), Int64::min());
    EXPECT_EQ(EnergyManager::GetEnergy(), 5);
    EXPECT_EQ(StoredTimestamp(), Int64::min() + 5 * kInterval);
    EXPECT_EQ(EnergyManager::GetTicksToNextEnergy(), 0);
}

TEST_F(EnergyManagerTest, BeforeTheIntroTheMeterIsFullAndReadingWritesNothing) {
    // Clearing the store drops the intro flag from SetUp and puts the manager in its state before
    // the intro.
    store.DeleteAll();
    const int saves = store.SaveCount();
    EXPECT_EQ(EnergyManager::GetEnergy(), 5);
    EXPECT_EQ(EnergyManager::GetTicksToNextEnergy(), 0);
    EnergyManager::UpdateEnergy();
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.SaveCount(), saves);
}

}  // namespace
