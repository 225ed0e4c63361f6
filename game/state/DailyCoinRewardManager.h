#pragma once

#include <cstdint>
#include <limits>

#include "platform/engine/Clock.h"

namespace game {

/// The daily coin reward: once per 24-hour slot of universal time, growing by 20 coins for every
/// consecutive day; a missed day starts the streak again. A slot is anchored where the calendar
/// started and moves by exactly one day per claim, never to the moment of the claim. Nothing is
/// kept in memory; every call reads the preference store and every change is written at once.
class DailyCoinRewardManager {
public:
    DailyCoinRewardManager() = delete;

    static constexpr std::int32_t STARTING_REWARD = 20;
    static constexpr std::int32_t REWARD_INCREMENT_PER_DAY = 20;
    static constexpr std::int32_t STARTING_DAY = 2;
    static constexpr std::int64_t TICKS_PER_SECOND = engine::kTicksPerSecond;
    static constexpr std::int64_t ONE_DAY = engine::kTicksPerDay;
    static constexpr std::int64_t TWO_DAYS = 2 * engine::kTicksPerDay;
    /// The longest streak play can reach: the first day and one claim for each day the tick range
    /// holds, even with the clock moved to its end. A saved count outside 0 to this is an edit and
    /// reads as 0, as a broken guard does, so nothing computed from it can overflow.
    static constexpr std::int32_t kMostCompletedDays =
        static_cast<std::int32_t>(1 + std::numeric_limits<engine::Ticks>::max() / ONE_DAY);

    /// 0 up to day 1, then 20 coins more for every day.
    static std::int64_t GetRewardOnDay(int day);
    /// The day of the streak the player is on, at most kMostCompletedDays + 1; restarts the
    /// calendar when the streak is broken.
    static std::int32_t GetCurrentDay();
    /// Whether a reward can be claimed now; may restart the calendar or complete a rewardless day.
    static bool RewardAvailable();
    /// Credits the current day's reward to the money and returns it; 0, changing nothing, if none.
    static std::int64_t ClaimReward();
    static std::int64_t GetNextRewardAmount();
    /// Until the next day's slot opens; zero or negative once it is open.
    static engine::Ticks GetTicksToNextReward();
    static std::int32_t GetCompletedDays();
    /// Starts the calendar now, with the rewardless first day done.
    static void InitializeToNow();
    /// Starts the calendar now, one day behind.
    static void InitializeDueToSkippingReward();

private:
    static std::int32_t ReadCompletedDays();
    static void WriteCompletedDays(std::int32_t days);
    static void AddCompletedDay();
    static engine::Ticks ReadSlotStart();
    static void WriteSlotStart(engine::Ticks slotStart);
    static void AdvanceSlotStart();
    static engine::Ticks Now();
};

}  // namespace game
