/*
 * Reads and writes the player's money, upgrade levels, unlocks and story flags, and applies the
 * rules for paying. Money and upgrade levels go through the guarded families, while unlocks, flags
 * and cutscene levels are plain saved values. A purchase works out its price, asks CanAfford, then
 * takes the money and raises the level. Cumulative money and item unlocks both feed
 * UnlockCutsceneLevel, which is how play opens the story.
 */
#include "game/state/GameProgress.h"

#include <algorithm>
#include <cmath>

#include "game/state/GuardedValue.h"
#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"

namespace game {

namespace {

constexpr float kMaxCapacityDiscount = 0.09f;
constexpr float kCumulativeMoneyForFirstCutscene = 40.0f;

/// The cutscene level each item opens when unlocked; -1 for none.
constexpr std::array<std::int32_t, GameProgress::kItemCount> kItemCutsceneLevel{-1, 1, 2, 3, 4, 5, -1, 6, -1, -1, 7};

bool IsItem(int index) { return index >= 0 && index < GameProgress::kItemCount; }

float ReadAmount(const guard::FloatFamily& family) {
    const float amount = guard::Read(family).value_or(0.0f);
    // An infinite or NaN amount can still pass its guard, because FloorToInt32 turns it into a
    // fixed number to hash, so it needs this separate test.
    return GameProgress::IsUsableAmount(amount) ? amount : 0.0f;
}

std::int32_t ReadLevel(const guard::IntFamily& family) {
    // The clamped level is not written back; the store keeps the old number until the next
    // SetCapacityLevel or SetFireCapacityLevel.
    return std::clamp(guard::Read(family).value_or(0), 0, GameProgress::kMaxLevel);
}

}  // namespace

bool GameProgress::IsUsableAmount(float value) { return std::isfinite(value); }

// The comparison alone would accept a price of minus infinity, so the price must be finite too.
bool GameProgress::CanAfford(float price) { return IsUsableAmount(price) && GetMoney() >= price; }

float GameProgress::GetMoney() { return ReadAmount(guard::kMoney); }

void GameProgress::SetMoney(float money) { guard::Write(guard::kMoney, money); }

bool GameProgress::UseMoney(float amount) {
    if (!CanAfford(amount)) return false;
    SetMoney(GetMoney() - amount);
    return true;
}

float GameProgress::GetCumulativeMoney() { return ReadAmount(guard::kCumulativeMoney); }

void GameProgress::SetCumulativeMoney(float money) {
    guard::Write(guard::kCumulativeMoney, money);
    // This runs on each change, which is harmless once the level is open, since
    // UnlockCutsceneLevel never lowers it.
    if (money >= kCumulativeMoneyForFirstCutscene) UnlockCutsceneLevel(0);
}

void GameProgress::AddToCumulativeMoney(float money) { SetCumulativeMoney(GetCumulativeMoney() + money); }

std::int32_t GameProgress::GetCapacityLevel() { return ReadLevel(guard::kCapacity); }

std::int32_t GameProgress::GetCapacity() { return defaultCapacity + GetCapacityLevel() * capacityIncrement; }

void GameProgress::SetCapacityLevel(std::int32_t level) { guard::Write(guard::kCapacity, level); }

float GameProgress::GetIncrementCapacityCost() {
    return static_cast<float>(GetCapacityLevel()) * capacityIncrementFurtherCost + capacityIncrementBaseCost;
}

bool GameProgress::IncrementCapacityLevel(float discount) {
    const std::int32_t level = GetCapacityLevel();
    // Stopping at kMaxLevel keeps both the level + 1 below and the sum in GetCapacity within 32
    // bits.
    if (!IsUsableAmount(discount) || level == kMaxLevel) return false;
    const float cost = static_cast<float>(level) * capacityIncrementFurtherCost + capacityIncrementBaseCost;
    // At level 2 the cost is 2 * 12500 + 5000 = 30000; a discount of 0.2 is cut to 0.09, which
    // takes off about 2700 and leaves about 27300.
    const float price = cost - std::min(discount, kMaxCapacityDiscount) * cost;
    if (!CanAfford(price)) return false;
    SetMoney(GetMoney() - price);
    SetCapacityLevel(GetCapacityLevel() + 1);
    return true;
}

std::int32_t GameProgress::GetFireCapacityLevel() { return ReadLevel(guard::kFireCapacity); }

float GameProgress::GetFireCapacity() {
    return defaultFireCapacity + static_cast<float>(GetFireCapacityLevel()) * fireCapacityIncrement;
}

void GameProgress::SetFireCapacityLevel(std::int32_t level) { guard::Write(guard::kFireCapacity, level); }

bool GameProgress::IncrementFireCapacityLevel() {
    const std::int32_t level = GetFireCapacityLevel();
    if (level == kMaxLevel) return false;
    // At level 3 the price is 3 * 50 + 50 = 200, and paying it raises the fire capacity from 28 to
    // 35.
    const float price = static_cast<float>(level) * fireCapacityIncrementFurtherCost + fireCapacityIncrementBaseCost;
    if (!CanAfford(price)) return false;
    SetMoney(GetMoney() - price);
    SetFireCapacityLevel(GetFireCapacityLevel() + 1);
    return true;
}

bool GameProgress::GetMicrowaveableUnlocked(int microwaveableIndex) {
    if (microwaveableIndex == 0) return true;
    return IsItem(microwaveableIndex) && saved::ReadFlag(keys::UnlockedKey(microwaveableIndex));
}

void GameProgress::SetMicrowaveableUnlocked(int microwaveableIndex, bool unlocked) {
    // Past this test the index is 1 to 10, so the table lookup below stays in bounds.
    if (microwaveableIndex == 0 || !IsItem(microwaveableIndex)) return;
    saved::WriteFlag(keys::UnlockedKey(microwaveableIndex), unlocked);
    const std::int32_t cutsceneLevel = kItemCutsceneLevel[static_cast<std::size_t>(microwaveableIndex)];
    // Unlocking item 7 opens level 6, while item 6 has -1 and opens none. Locking an item again
    // leaves the cutscene level where it is.
    if (unlocked && cutsceneLevel >= 0) UnlockCutsceneLevel(cutsceneLevel);
}

bool GameProgress::IntroCutscenePlayed() { return saved::ReadFlag(keys::kIntroCutscenePlayed); }

void GameProgress::SetIntroCutscenePlayed(bool played) { saved::WriteFlag(keys::kIntroCutscenePlayed, played); }

bool GameProgress::DisclaimerShown() { return saved::ReadFlag(keys::kDisclaimerShown); }

void GameProgress::SetDisclaimerShown(bool shown) { saved::WriteFlag(keys::kDisclaimerShown, shown); }

std::int32_t GameProgress::GetUnlockedCutsceneLevel() { return saved::ReadInt(keys::kCutsceneLevel, -1); }

void GameProgress::UnlockCutsceneLevel(std::int32_t level) {
    // One number stands for all open levels: going from 2 to 6 opens 3 to 5 as well, and a later
    // call with 4 changes nothing.
    if (level > GetUnlockedCutsceneLevel()) saved::WriteInt(keys::kCutsceneLevel, level);
}

std::int32_t GameProgress::GetCompletedCutsceneLevel() { return saved::ReadInt(keys::kCompletedCutsceneLevel, -1); }

void GameProgress::SetCompletedCutsceneLevel(std::int32_t level) {
    saved::WriteInt(keys::kCompletedCutsceneLevel, level);
}

}  // namespace game
