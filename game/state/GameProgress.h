#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace game {

/// The player's progress: money, capacity, unlocked items, the intro and disclaimer flags and the
/// story's cutscene levels, plus the fixed price tables of the economy. Nothing is kept in memory:
/// every call reads the preference store and every write saves it.
class GameProgress {
public:
    GameProgress() = delete;

    static constexpr int kItemCount = 11;

    static constexpr std::int32_t defaultCapacity = 5;
    static constexpr std::int32_t capacityIncrement = 1;
    static constexpr float defaultFireCapacity = 7.0f;
    static constexpr float fireCapacityIncrement = 7.0f;
    static constexpr float capacityIncrementBaseCost = 5000.0f;
    static constexpr float capacityIncrementFurtherCost = 12500.0f;
    static constexpr float fireCapacityIncrementBaseCost = 50.0f;
    static constexpr float fireCapacityIncrementFurtherCost = 50.0f;

    /// Per item index: free throws per visit, unlock price, price per throw once the free ones are used.
    static constexpr std::array<std::int32_t, kItemCount> microwaveablesFreeAmount{3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static constexpr std::array<float, kItemCount> microwaveablesUnlockPrice{0,    50,   100,  200,  400,  750,
                                                                             1500, 3000, 5000, 7500, 13000};
    static constexpr std::array<float, kItemCount> microwaveablesUsePrice{1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 8};
    /// Per-item easing of the coin target's threshold; no item has one.
    static constexpr std::array<std::int32_t, kItemCount> microwaveableTargetImpulsePerSpawnReductionPerMicrowaveable{};

    /// Whether a money amount, price or discount can take part in a payment: only finite values can.
    static bool IsUsableAmount(float value);
    /// Whether the money covers price; the one test of every purchase and of the dialogs that offer one.
    static bool CanAfford(float price);

    /// Saved money that is not a usable amount reads as 0, like a failed check.
    static float GetMoney();
    static void SetMoney(float money);
    /// Pays amount if the money covers it; false, changing nothing, otherwise.
    static bool UseMoney(float amount);

    /// Like the money, a saved value that is not a usable amount reads as 0.
    static float GetCumulativeMoney();
    /// Cumulative money of 40 or more opens cutscene level 0.
    static void SetCumulativeMoney(float money);
    static void AddToCumulativeMoney(float money);

    /// Highest level either upgrade reaches: the capacity at it still fits 32 bits. Saved levels are
    /// read clamped to 0..kMaxLevel, so an edited level can neither overflow nor make prices negative.
    static constexpr std::int32_t kMaxLevel =
        (std::numeric_limits<std::int32_t>::max() - defaultCapacity) / capacityIncrement;

    static std::int32_t GetCapacityLevel();
    static std::int32_t GetCapacity();
    static void SetCapacityLevel(std::int32_t level);
    /// Price of the next capacity level, without discount.
    static float GetIncrementCapacityCost();
    /// Buys a capacity level at its price less discount (a fraction, at most 0.09); false if too dear,
    /// if the discount is not a usable amount or at the highest level.
    static bool IncrementCapacityLevel(float discount);

    static std::int32_t GetFireCapacityLevel();
    static float GetFireCapacity();
    static void SetFireCapacityLevel(std::int32_t level);
    /// False if too dear or at the highest level.
    static bool IncrementFireCapacityLevel();

    /// Item 0 is always unlocked; indexes outside the item row are never unlocked.
    static bool GetMicrowaveableUnlocked(int microwaveableIndex);
    /// Unlocking an item that tells part of the story also opens its cutscene level.
    static void SetMicrowaveableUnlocked(int microwaveableIndex, bool unlocked);

    static bool IntroCutscenePlayed();
    static void SetIntroCutscenePlayed(bool played);
    static bool DisclaimerShown();
    static void SetDisclaimerShown(bool shown);

    /// Highest unlocked cutscene level, -1 when none; it only ever rises.
    static std::int32_t GetUnlockedCutsceneLevel();
    static void UnlockCutsceneLevel(std::int32_t level);
    /// Highest cutscene level already played, -1 when none.
    static std::int32_t GetCompletedCutsceneLevel();
    static void SetCompletedCutsceneLevel(std::int32_t level);
};

}  // namespace game
