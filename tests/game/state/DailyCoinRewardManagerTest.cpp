/*
 * Checks the daily coin streak, a completed-day count and a slot start that are both saved behind
 * guards, against a clock the tests move by hand. A slot is open strictly between one and two days
 * after its start. A claim inside it credits money, raises the count and moves the start by one
 * day, while a query after two days restarts the streak. Queries such as RewardAvailable can
 * therefore write, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/state/DailyCoinRewardManager.h"
#include "game/state/GameProgress.h"
#include "game/state/GuardedValue.h"
#include "game/state/SavedKeys.h"
#include "tests/game/state/StateTest.h"

namespace {

using game::DailyCoinRewardManager;
using game::GameProgress;
using namespace state_testing;
namespace guard = game::guard;
namespace keys = game::keys;

class DailyRewardTest : public StateTest {
protected:
    // Without the intro flag the manager restarts the calendar on its queries and pays nothing, so
    // no streak could build up.
    void SetUp() override { GameProgress::SetIntroCutscenePlayed(true); }

    // Both helpers read through the guard instead of the manager, whose queries may change what is
    // saved. An empty optional compares unequal to a value, so a failed guard fails the
    // expectation.
    std::optional<std::int32_t> StoredDays() { return guard::Read(guard::kRewardDays); }
    std::optional<engine::Ticks> StoredSlotStart() { return guard::Read(guard::kRewardSlotStart, Now()); }
};

TEST(DailyReward, GrowsByTwentyCoinsFromTheSecondDay) {
    // The reward is 20 * (day - 1) and 0 for days below 2: day 7 gives 20 * 6 = 120. The largest
    // int gives 42949672920, which needs the 64-bit result.
    const std::pair<int, std::int64_t> cases[] = {
        {1, 0}, {2, 20}, {3, 40}, {5, 80}, {7, 120}, {30, 580}, {0, 0}, {-5, 0}, {2147483647, 42949672920}};
    for (const auto& [day, reward] : cases) {
        EXPECT_EQ(DailyCoinRewardManager::GetRewardOnDay(day), reward) << day;
    }
}

TEST_F(DailyRewardTest, TheSlotOpensJustAfterOneDayAndTheStreakBreaksJustAfterTwo) {
    struct Case {
        engine::Ticks elapsed;
        std::int32_t day;
        bool available;
        bool restarted;
    };
    // Both ends of the slot are exclusive. At exactly two days it has closed, yet the calendar is
    // kept; the restart comes one tick later.
    const Case cases[] = {
        {0, 1, false, false},           {kDay, 1, false, false},     {kDay + 1, 2, true, false},
        {2 * kDay - 1, 2, true, false}, {2 * kDay, 1, false, false}, {2 * kDay + 1, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elapsed " << c.elapsed);
        const engine::Ticks start = Now();
        DailyCoinRewardManager::InitializeToNow();
        clock.Advance(c.elapsed);
        // This query comes first because it performs the restart that the checks below it look
        // for.
        EXPECT_EQ(DailyCoinRewardManager::GetCurrentDay(), c.day);
        EXPECT_EQ(StoredSlotStart(), c.restarted ? Now() : start);
        EXPECT_EQ(DailyCoinRewardManager::RewardAvailable(), c.available);
        // The wait is not clamped at 0: two days after the start it is kDay - 2 * kDay, or minus
        // one day.
        EXPECT_EQ(DailyCoinRewardManager::GetTicksToNextReward(), c.restarted ? kDay : kDay - c.elapsed);
        EXPECT_EQ(StoredDays(), 1);
    }
}

TEST_F(DailyRewardTest, AClaimCreditsMoneyOnceAndMovesTheSlotByExactlyOneDay) {
    GameProgress::SetMoney(10.0f);
    const engine::Ticks start = Now();
    DailyCoinRewardManager::InitializeToNow();
    // 30 hours is six hours into the open slot. The claim moves the start by 24 hours and not to
    // the time of the claim, so 24 - 6 = 18 hours remain and the second claim finds the slot
    // closed.
    clock.Advance(30 * kHour);
    EXPECT_EQ(DailyCoinRewardManager::GetNextRewardAmount(), 20);
    EXPECT_EQ(DailyCoinRewardManager::ClaimReward(), 20);
    EXPECT_EQ(DailyCoinRewardManager::ClaimReward(), 0);
    EXPECT_EQ(GameProgress::GetMoney(), 30.0f);
    EXPECT_EQ(GameProgress::GetCumulativeMoney(), 20.0f);
    EXPECT_EQ(DailyCoinRewardManager::GetCompletedDays(), 2);
    EXPECT_EQ(StoredSlotStart(), start + kDay);
    EXPECT_EQ(DailyCoinRewardManager::GetTicksToNextReward(), 18 * kHour);

    // One tick past a full day after the moved start, so day 3 is open and pays 20 * 2 = 40.
    clock.SetUtc(start + 2 * kDay + 1);
    EXPECT_EQ(DailyCoinRewardManager::GetCurrentDay(), 3);
    EXPECT_EQ(DailyCoinRewardManager::ClaimReward(), 40);
    EXPECT_EQ(GameProgress::GetMoney(), 70.0f);
    // Cumulative money counts the two claims, 20 + 40, but not the 10 that SetMoney put there.
    EXPECT_EQ(GameProgress::GetCumulativeMoney(), 60.0f);
    EXPECT_EQ(GameProgress::GetUnlockedCutsceneLevel(), 0) << "cumulative money passed 40";
}

TEST_F(DailyRewardTest, SkippingStartsOneDayBehind) {
    const engine::Ticks skipped = Now();
    DailyCoinRewardManager::InitializeDueToSkippingReward();
    // Skipping saves the current time as the slot start with no day completed, so a full day has
    // to pass before the rewardless first day can be completed.
    clock.Advance(kDay);
    EXPECT_FALSE(DailyCoinRewardManager::RewardAvailable());
    clock.Advance(1);
    // The rewardless first day is completed without a claim.
    EXPECT_FALSE(DailyCoinRewardManager::RewardAvailable());
    EXPECT_EQ(StoredDays(), 1);
    // The query above moved the start by exactly one day, so the first paid slot opens just after
    // two days from the skip.
    EXPECT_EQ(StoredSlotStart(), skipped + kDay);
    clock.SetUtc(skipped + 2 * kDay);
    EXPECT_FALSE(DailyCoinRewardManager::RewardAvailable());
    clock.Advance(1);
    EXPECT_EQ(DailyCoinRewardManager::ClaimReward(), 20);

    // Without a query inside the second day the next one finds the streak broken.
    DailyCoinRewardManager::InitializeDueToSkippingReward();
    clock.Advance(2 * kDay + 1);
    EXPECT_FALSE(DailyCoinRewardManager::RewardAvailable());
    EXPECT_EQ(StoredDays(), 1);
    EXPECT_EQ(StoredSlotStart(), Now());
}

TEST_F(DailyRewardTest, BrokenGuardsLoseTheStreakRatherThanGrantRewards) {
    DailyCoinRewardManager::InitializeToNow();
    clock.Advance(kDay + kHour);
    // Writing the raw key leaves the guard as it was, so the saved start no longer passes its
    // check and the query starts again from now.
    store.SetString(keys::kRewardSlotStart, std::to_string(Now()));
    EXPECT_FALSE(DailyCoinRewardManager::RewardAvailable());
    EXPECT_EQ(StoredSlotStart(), Now()) << "the calendar restarted";

    const engine::Ticks start = Now();
    DailyCoinRewardManager::InitializeToNow();
    clock.Advance(kDay + kHour);
    // The slot start is still valid here and its slot is open. The count fails its guard and reads
    // as 0, so the rewardless first day is completed and the start moves by one day.
    store.SetInt(keys::kRewardDays, 7);
    EXPECT_EQ(DailyCoinRewardManager::GetCompletedDays(), 0);
    EXPECT_EQ(DailyCoinRewardManager::GetCurrentDay(), 1);
    EXPECT_FALSE(DailyCoinRewardManager::RewardAvailable());
    EXPECT_EQ(StoredDays(), 1);
    EXPECT_EQ(StoredSlotStart(), start + kDay);
    EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
}

// The longest streak keeps the formula; a count no play reaches is an edit and reads as 0, so a
// claim in the open slot completes the rewardless first day instead of paying billions.
TEST_F(DailyRewardTest, ADayCountNoPlayReachesReadsAsZero) {
    using Int32 = std::numeric_limits<std::int32_t>;
    constexpr std::int32_t kMost = DailyCoinRewardManager::kMostCompletedDays;
    struct Case {
        const char* what;
        std::int32_t stored, read;
        std::int64_t reward;
    };
    const Case cases[] = {
        {"the longest streak", kMost, kMost, std::int64_t{20} * kMost},
        {"a day longer", kMost + 1, 0, 0},
        {"just below the largest count", Int32::max() - 1, 0, 0},
        {"the largest count", Int32::max(), 0, 0},
        {"below the restart one day behind", -1, 0, 0},
        {"the smallest count", Int32::min(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameProgress::SetMoney(0.0f);
        DailyCoinRewardManager::InitializeToNow();
        clock.Advance(kDay + kHour);
        // Written with a valid guard, so it is the range check that rejects the count and not the
        // guard.
        guard::Write(guard::kRewardDays, c.stored);
        EXPECT_EQ(DailyCoinRewardManager::GetCompletedDays(), c.read);
        EXPECT_EQ(DailyCoinRewardManager::GetCurrentDay(), c.read + 1);
        EXPECT_EQ(DailyCoinRewardManager::ClaimReward(), c.reward);
        // The reward is converted to float as well, so both sides round alike for large amounts.
        EXPECT_EQ(GameProgress::GetMoney(), static_cast<float>(c.reward));
        EXPECT_EQ(StoredDays(), c.reward == 0 ? 1 : kMost + 1) << "a rewardless first day is done, or the claim";
    }
}

TEST_F(DailyRewardTest, AClockSetBackKeepsTheCalendarWaiting) {
    DailyCoinRewardManager::InitializeToNow();
    // The slot start now lies three hours ahead. It is kept, which makes the wait 24 + 3 = 27
    // hours.
    clock.Advance(-3 * kHour);
    EXPECT_EQ(DailyCoinRewardManager::GetCurrentDay(), 1);
    EXPECT_FALSE(DailyCoinRewardManager::RewardAvailable());
    EXPECT_EQ(DailyCoinRewardManager::GetTicksToNextReward(), kDay + 3 * kHour);
}

TEST_F(DailyRewardTest, BeforeTheIntroEveryQueryRestartsTheCalendarAndNothingIsPaid) {
    // This also removes the intro flag that SetUp saved.
    store.DeleteAll();
    EXPECT_EQ(DailyCoinRewardManager::GetCompletedDays(), 0);
    // With nothing saved the slot start reads as 0, so the wait is 0 + kDay - Now().
    EXPECT_EQ(DailyCoinRewardManager::GetTicksToNextReward(), kDay - Now());
    EXPECT_TRUE(store.Values().empty()) << "reads write nothing";

    for (int call = 0; call < 2; ++call) {
        clock.Advance(kHour);
        EXPECT_FALSE(DailyCoinRewardManager::RewardAvailable());
        EXPECT_EQ(StoredDays(), 1);
        EXPECT_EQ(StoredSlotStart(), Now());
        clock.Advance(kHour);
        EXPECT_EQ(DailyCoinRewardManager::GetCurrentDay(), 1);
        EXPECT_EQ(StoredSlotStart(), Now());
    }
    clock.Advance(3 * kDay);
    EXPECT_EQ(DailyCoinRewardManager::ClaimReward(), 0);
    EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
}

}  // namespace
