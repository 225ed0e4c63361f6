/*
 * Keeps the daily reward streak as two guarded values, the completed days and the start of the
 * current slot. During the first day of a slot the player waits, during the second the next day
 * can be claimed, and after that the streak restarts. Queries can write too: GetCurrentDay and
 * RewardAvailable restart or advance the calendar when they find it out of date.
 */
#include "game/state/DailyCoinRewardManager.h"

#include "game/state/GameProgress.h"
#include "game/state/GuardedValue.h"
#include "game/state/TickMath.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Service.h"

namespace game {

std::int64_t DailyCoinRewardManager::GetRewardOnDay(int day) {
    if (day < STARTING_DAY) return 0;
    // Widened before the multiplication, so a very late day does not overflow int.
    return STARTING_REWARD + static_cast<std::int64_t>(day - STARTING_DAY) * REWARD_INCREMENT_PER_DAY;
}

// With 3 completed days and a 24-hour ONE_DAY, 20 hours into the slot gives 3 (waiting), 30 hours
// gives 4 (due), and 50 hours restarts the streak and gives 1.
std::int32_t DailyCoinRewardManager::GetCurrentDay() {
    const std::int32_t days = ReadCompletedDays();
    const engine::Ticks slotStart = ReadSlotStart();
    const engine::Ticks now = Now();
    const engine::Ticks slotEnd = AddTicks(slotStart, TWO_DAYS);
    if (now > slotEnd) {
        InitializeToNow();
        return 1;
    }
    if (now <= AddTicks(slotStart, ONE_DAY)) return days;
    // The very end of the open slot counts as still waiting.
    return now < slotEnd ? days + 1 : days;
}

bool DailyCoinRewardManager::RewardAvailable() {
    if (!GameProgress::IntroCutscenePlayed()) {
        InitializeToNow();
        return false;
    }
    const std::int32_t day = GetCurrentDay();
    // Read after GetCurrentDay, which may just have restarted the streak: the count is then 1, so
    // day 1 is not taken as due.
    const std::int32_t days = ReadCompletedDays();
    if (day <= days) return false;
    if (day >= STARTING_DAY) return true;
    // Day 1 after a restart one day behind (or a broken day count) carries no reward: complete it.
    AddCompletedDay();
    AdvanceSlotStart();
    return false;
}

std::int64_t DailyCoinRewardManager::ClaimReward() {
    if (!RewardAvailable()) return 0;
    // Worked out before the day is completed; in the still open slot, GetCurrentDay would
    // otherwise already give the day after.
    const std::int64_t reward = GetRewardOnDay(GetCurrentDay());
    GameProgress::SetMoney(GameProgress::GetMoney() + static_cast<float>(reward));
    GameProgress::AddToCumulativeMoney(static_cast<float>(reward));
    AddCompletedDay();
    AdvanceSlotStart();
    return reward;
}

std::int64_t DailyCoinRewardManager::GetNextRewardAmount() { return GetRewardOnDay(GetCurrentDay()); }

engine::Ticks DailyCoinRewardManager::GetTicksToNextReward() {
    return SubtractTicks(AddTicks(ReadSlotStart(), ONE_DAY), Now());
}

std::int32_t DailyCoinRewardManager::GetCompletedDays() { return ReadCompletedDays(); }

void DailyCoinRewardManager::InitializeToNow() {
    // Day 1 counts as done at once, so day 2 opens one day from now.
    WriteCompletedDays(1);
    WriteSlotStart(Now());
}

void DailyCoinRewardManager::InitializeDueToSkippingReward() {
    // With no day completed, the slot that opens in one day is day 1, not day 2.
    WriteCompletedDays(0);
    WriteSlotStart(Now());
}

std::int32_t DailyCoinRewardManager::ReadCompletedDays() {
    if (!GameProgress::IntroCutscenePlayed()) return 0;
    const std::int32_t days = guard::Read(guard::kRewardDays).value_or(0);
    // A missing or out-of-range count reads as 0, which also keeps the + 1 in the callers from
    // overflowing.
    return days >= 0 && days <= kMostCompletedDays ? days : 0;
}

void DailyCoinRewardManager::WriteCompletedDays(std::int32_t days) { guard::Write(guard::kRewardDays, days); }

void DailyCoinRewardManager::AddCompletedDay() { WriteCompletedDays(ReadCompletedDays() + 1); }

engine::Ticks DailyCoinRewardManager::ReadSlotStart() {
    if (!GameProgress::IntroCutscenePlayed()) return 0;
    // A missing start reads as 0, which GetCurrentDay treats as long expired and answers with a
    // restart.
    return guard::Read(guard::kRewardSlotStart, Now()).value_or(0);
}

void DailyCoinRewardManager::WriteSlotStart(engine::Ticks slotStart) {
    guard::Write(guard::kRewardSlotStart, slotStart);
}

// Moves on from the old start and not from now, so claiming late does not shift the schedule: a
// claim 30 hours in leaves 18 hours to the next reward.
void DailyCoinRewardManager::AdvanceSlotStart() { WriteSlotStart(AddTicks(ReadSlotStart(), ONE_DAY)); }

engine::Ticks DailyCoinRewardManager::Now() { return engine::Service<const engine::Clock>::Get().UtcNow(); }

}  // namespace game
