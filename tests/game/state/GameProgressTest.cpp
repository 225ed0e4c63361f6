/*
 * Checks the saved player progress: money, upgrade levels, cutscene levels, item unlocks and
 * one-time flags. Money and levels are read through guards, and a value that fails its guard or is
 * not finite reads as 0, while levels are also clamped to the upgrade range. Purchases build on
 * those reads, so bad data makes them fail or start from a valid level. Tests write through the
 * setters for values with a valid guard and straight to the store for values without one, then
 * compare getters, balances and save counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/state/GameProgress.h"
#include "game/state/GuardedValue.h"
#include "game/state/SavedKeys.h"
#include "platform/engine/FloatBits.h"
#include "tests/game/state/StateTest.h"

namespace {

using game::GameProgress;
namespace guard = game::guard;
namespace keys = game::keys;

class GameProgressTest : public state_testing::StateTest {};

TEST_F(GameProgressTest, AFreshStoreReadsAsANewPlayerAndReadingWritesNothing) {
    EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
    EXPECT_EQ(GameProgress::GetCumulativeMoney(), 0.0f);
    EXPECT_EQ(GameProgress::GetCapacityLevel(), 0);
    EXPECT_EQ(GameProgress::GetCapacity(), 5);
    EXPECT_EQ(GameProgress::GetFireCapacityLevel(), 0);
    EXPECT_EQ(GameProgress::GetFireCapacity(), 7.0f);
    // The price is 5000 + 12500 * level, so a new player sees the base price.
    EXPECT_EQ(GameProgress::GetIncrementCapacityCost(), 5000.0f);
    // Item 0 counts as unlocked with nothing saved, which is why the loop starts at 1.
    EXPECT_TRUE(GameProgress::GetMicrowaveableUnlocked(0));
    for (int item = 1; item < GameProgress::kItemCount; ++item) {
        EXPECT_FALSE(GameProgress::GetMicrowaveableUnlocked(item)) << item;
    }
    EXPECT_FALSE(GameProgress::IntroCutscenePlayed());
    EXPECT_FALSE(GameProgress::DisclaimerShown());
    // -1 means that no cutscene level is open, since 0 is the first real level.
    EXPECT_EQ(GameProgress::GetUnlockedCutsceneLevel(), -1);
    EXPECT_EQ(GameProgress::GetCompletedCutsceneLevel(), -1);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.SaveCount(), 0);
}

TEST_F(GameProgressTest, MoneyWrittenBySetterReadsBackAndHandEditsReadAsZero) {
    GameProgress::SetMoney(1234.5f);
    GameProgress::SetCumulativeMoney(20.0f);
    EXPECT_EQ(GameProgress::GetMoney(), 1234.5f);
    EXPECT_EQ(GameProgress::GetCumulativeMoney(), 20.0f);

    // Raw writes leave the guards unchanged, so neither value passes its check. Capacity falls
    // back to level 0, which is 5 and not 5 + 9.
    store.SetFloat(keys::kMoney, 99999.0f);
    store.SetInt(keys::kCapacity, 9);
    EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
    EXPECT_EQ(GameProgress::GetCapacity(), 5);
    // A failed money check makes every priced purchase fail.
    EXPECT_FALSE(GameProgress::UseMoney(1.0f));
    EXPECT_FALSE(GameProgress::IncrementFireCapacityLevel());
    // A price of 0 is still covered by money that reads as 0.
    EXPECT_TRUE(GameProgress::UseMoney(0.0f));
}

TEST_F(GameProgressTest, UseMoneyPaysOnlyWhatTheMoneyCovers) {
    GameProgress::SetMoney(30.0f);
    // A refused payment leaves the balance as it was, and the exact amount is enough.
    EXPECT_FALSE(GameProgress::UseMoney(31.0f));
    EXPECT_EQ(GameProgress::GetMoney(), 30.0f);
    EXPECT_TRUE(GameProgress::UseMoney(30.0f));
    EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
}

// Money that is not a number or infinite, saved with a valid guard, reads as a failed check does:
// 0, and it stays in the store until the next ordinary write replaces it.
TEST_F(GameProgressTest, MoneyThatIsNotFiniteReadsAsZeroAndBuysNothing) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        SCOPED_TRACE(testing::Message() << "money " << value);
        GameProgress::SetMoney(value);
        GameProgress::SetCumulativeMoney(value);
        // Shows that the zeros below come from the check for finite values and not from a failed
        // guard.
        ASSERT_TRUE(guard::Read(guard::kMoney).has_value()) << "the guard itself holds";
        // Taken after the setters, so it shows that the reads and refused purchases save nothing.
        const int saves = store.SaveCount();

        EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
        EXPECT_EQ(GameProgress::GetCumulativeMoney(), 0.0f);
        EXPECT_FALSE(GameProgress::CanAfford(1.0f));
        EXPECT_FALSE(GameProgress::UseMoney(1.0f));
        EXPECT_FALSE(GameProgress::IncrementCapacityLevel(0.0f));
        EXPECT_FALSE(GameProgress::IncrementFireCapacityLevel());
        EXPECT_EQ(store.SaveCount(), saves);
        // Compared as bits because NaN is not equal to itself.
        EXPECT_EQ(engine::FloatBits(store.GetFloat(keys::kMoney)), engine::FloatBits(value));

        // The sum starts from the value as read, 0 + 5. Adding to the saved NaN or infinity would
        // never give a finite amount again.
        GameProgress::AddToCumulativeMoney(5.0f);
        EXPECT_EQ(GameProgress::GetCumulativeMoney(), 5.0f);
    }
}

TEST_F(GameProgressTest, APriceOrDiscountThatIsNotFiniteIsRefused) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // A balance this large covers any ordinary price, so a refusal can come only from the
    // argument. Minus infinity matters most: a plain money >= price test would accept it.
    GameProgress::SetMoney(1e30f);
    for (const float value : values) {
        SCOPED_TRACE(testing::Message() << "price or discount " << value);
        EXPECT_FALSE(GameProgress::CanAfford(value));
        EXPECT_FALSE(GameProgress::UseMoney(value));
        EXPECT_FALSE(GameProgress::IncrementCapacityLevel(value));
    }
    EXPECT_EQ(GameProgress::GetMoney(), 1e30f);
    EXPECT_EQ(GameProgress::GetCapacityLevel(), 0);
}

TEST_F(GameProgressTest, ACapacityLevelCostsItsPriceLessAtMostNinePercent) {
    struct Case {
        std::int32_t level;
        float money;
        float discount;
        bool bought;
        float moneyAfter;
    };
    // The discount is capped at 0.09. At level 0 a discount of 0.5 still costs 5000 * 0.91 = 4550
    // and leaves 450 of 5000, and a discount of 1 is refused with 4549. Level 2 with 0.05 costs
    // 30000 * 0.95 = 28500 and leaves 1500.
    const Case cases[] = {
        {0, 5000.0f, 0.0f, true, 0.0f},       {0, 4999.0f, 0.0f, false, 4999.0f},  {1, 17500.0f, 0.0f, true, 0.0f},
        {1, 17499.0f, 0.0f, false, 17499.0f}, {0, 5000.0f, 0.5f, true, 450.0f},    {0, 4550.0f, 0.09f, true, 0.0f},
        {0, 4549.0f, 1.0f, false, 4549.0f},   {2, 30000.0f, 0.05f, true, 1500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", money " << c.money << ", discount " << c.discount);
        GameProgress::SetCapacityLevel(c.level);
        GameProgress::SetMoney(c.money);
        EXPECT_EQ(GameProgress::IncrementCapacityLevel(c.discount), c.bought);
        EXPECT_EQ(GameProgress::GetMoney(), c.moneyAfter);
        // The level rises only together with the payment; a refusal changes neither.
        EXPECT_EQ(GameProgress::GetCapacityLevel(), c.bought ? c.level + 1 : c.level);
        EXPECT_EQ(GameProgress::GetCapacity(), 5 + GameProgress::GetCapacityLevel());
    }
    GameProgress::SetCapacityLevel(2);
    EXPECT_EQ(GameProgress::GetIncrementCapacityCost(), 30000.0f);
}

// Edited levels with a valid guard are read within 0..kMaxLevel, where capacity and prices fit.
TEST_F(GameProgressTest, SavedLevelsOutsideTheUpgradeRangeAreReadClamped) {
    using Int32 = std::numeric_limits<std::int32_t>;
    constexpr std::int32_t top = GameProgress::kMaxLevel;
    struct Case {
        std::int32_t saved;
        std::int32_t level;
        bool buys;
    };
    // At the top level nothing can be bought however much money there is. One below it, a single
    // purchase still goes through.
    const Case cases[] = {
        {Int32::max(), top, false}, {top + 1, top, false}, {top, top, false},
        {top - 1, top - 1, true},   {-1, 0, true},         {Int32::min(), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved level " << c.saved);
        GameProgress::SetCapacityLevel(c.saved);
        GameProgress::SetFireCapacityLevel(c.saved);
        EXPECT_EQ(GameProgress::GetCapacityLevel(), c.level);
        EXPECT_EQ(GameProgress::GetCapacity(), 5 + c.level);
        EXPECT_EQ(GameProgress::GetIncrementCapacityCost(), static_cast<float>(c.level) * 12500.0f + 5000.0f);
        EXPECT_EQ(GameProgress::GetFireCapacityLevel(), c.level);
        EXPECT_EQ(GameProgress::GetFireCapacity(), 7.0f + static_cast<float>(c.level) * 7.0f);

        // Enough for both upgrades, so the level limit alone decides whether they are sold.
        GameProgress::SetMoney(1e30f);
        EXPECT_EQ(GameProgress::IncrementCapacityLevel(0.0f), c.buys);
        EXPECT_EQ(GameProgress::IncrementFireCapacityLevel(), c.buys);
        // A purchase adds one to the clamped level and not to the saved number: from the smallest
        // int the new level is 1.
        EXPECT_EQ(GameProgress::GetCapacityLevel(), c.buys ? c.level + 1 : c.level);
        EXPECT_EQ(GameProgress::GetFireCapacityLevel(), c.buys ? c.level + 1 : c.level);
    }
    // A negative level costs what level 0 does instead of paying the buyer.
    GameProgress::SetCapacityLevel(-3);
    GameProgress::SetFireCapacityLevel(-3);
    // Exactly the two level 0 prices, 5000 + 50. Without the clamp, level -3 would make the
    // capacity price -3 * 12500 + 5000 = -32500.
    GameProgress::SetMoney(5050.0f);
    EXPECT_TRUE(GameProgress::IncrementCapacityLevel(0.0f));
    EXPECT_TRUE(GameProgress::IncrementFireCapacityLevel());
    EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
    EXPECT_EQ(GameProgress::GetCapacity(), 6);
}

TEST_F(GameProgressTest, AFireCapacityLevelCostsFiftyMorePerLevel) {
    // The fire price is 50 * (level + 1). From 149 the first level leaves 99, one short of the 100
    // that the second costs.
    GameProgress::SetMoney(149.0f);
    EXPECT_TRUE(GameProgress::IncrementFireCapacityLevel());  // 50
    EXPECT_EQ(GameProgress::GetFireCapacity(), 14.0f);
    EXPECT_FALSE(GameProgress::IncrementFireCapacityLevel());  // 100 > 99
    EXPECT_EQ(GameProgress::GetMoney(), 99.0f);
    GameProgress::SetMoney(100.0f);
    EXPECT_TRUE(GameProgress::IncrementFireCapacityLevel());
    EXPECT_EQ(GameProgress::GetFireCapacityLevel(), 2);
    EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
}

TEST_F(GameProgressTest, CumulativeMoneyOfFortyOpensTheFirstCutsceneAndLevelsOnlyRise) {
    // One below the threshold of 40, so the next coin added is what opens level 0.
    GameProgress::SetCumulativeMoney(39.0f);
    EXPECT_EQ(GameProgress::GetUnlockedCutsceneLevel(), -1);
    GameProgress::AddToCumulativeMoney(1.0f);
    EXPECT_EQ(GameProgress::GetCumulativeMoney(), 40.0f);
    EXPECT_EQ(GameProgress::GetUnlockedCutsceneLevel(), 0);

    GameProgress::UnlockCutsceneLevel(3);
    const int saves = store.SaveCount();
    GameProgress::UnlockCutsceneLevel(3);
    GameProgress::UnlockCutsceneLevel(2);
    EXPECT_EQ(store.SaveCount(), saves) << "a level not above the saved one writes nothing";
    // Passing the threshold again asks for level 0, which must not lower the 3 already open.
    GameProgress::SetCumulativeMoney(100.0f);
    EXPECT_EQ(GameProgress::GetUnlockedCutsceneLevel(), 3);

    // Unlike the unlocked level, the completed level is stored as given and can go down.
    GameProgress::SetCompletedCutsceneLevel(5);
    GameProgress::SetCompletedCutsceneLevel(1);
    EXPECT_EQ(GameProgress::GetCompletedCutsceneLevel(), 1);
}

TEST_F(GameProgressTest, UnlockingAStoryItemOpensItsCutsceneLevel) {
    // Indexed by item, with -1 where unlocking opens no cutscene: item 7 opens level 6, while item
    // 6 opens none. The entry for item 0 is not used.
    const std::int32_t levelOpened[GameProgress::kItemCount] = {-1, 1, 2, 3, 4, 5, -1, 6, -1, -1, 7};
    for (int item = 1; item < GameProgress::kItemCount; ++item) {
        // Unlocked levels never fall, so without a fresh store the level left by item 5 would hide
        // that item 6 opens none.
        store.DeleteAll();
        GameProgress::SetMicrowaveableUnlocked(item, true);
        EXPECT_TRUE(GameProgress::GetMicrowaveableUnlocked(item)) << item;
        EXPECT_EQ(GameProgress::GetUnlockedCutsceneLevel(), levelOpened[item]) << item;
        GameProgress::SetMicrowaveableUnlocked(item, false);
        EXPECT_FALSE(GameProgress::GetMicrowaveableUnlocked(item)) << item;
        EXPECT_EQ(GameProgress::GetUnlockedCutsceneLevel(), levelOpened[item]) << "locking leaves the level";
    }
    store.DeleteAll();
    GameProgress::UnlockCutsceneLevel(3);
    // Item 1 would open level 1, but the higher level 3 stands.
    GameProgress::SetMicrowaveableUnlocked(1, true);
    EXPECT_EQ(GameProgress::GetUnlockedCutsceneLevel(), 3);
}

TEST_F(GameProgressTest, ItemZeroAndIndexesOutsideTheRowAreNeverWritten) {
    // Item 0 cannot be locked, and the two indexes after it lie just outside either end of the
    // row. All three calls return without a save.
    GameProgress::SetMicrowaveableUnlocked(0, false);
    GameProgress::SetMicrowaveableUnlocked(-1, true);
    GameProgress::SetMicrowaveableUnlocked(GameProgress::kItemCount, true);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.SaveCount(), 0);
    EXPECT_TRUE(GameProgress::GetMicrowaveableUnlocked(0));
    EXPECT_FALSE(GameProgress::GetMicrowaveableUnlocked(-1));
    EXPECT_FALSE(GameProgress::GetMicrowaveableUnlocked(GameProgress::kItemCount));
}

TEST_F(GameProgressTest, OnlyAStoredOneReadsAsSet) {
    GameProgress::SetMicrowaveableUnlocked(4, true);
    EXPECT_EQ(store.GetInt("microu4", -1), 1);
    EXPECT_EQ(store.SaveCount(), 2);  // the flag, then the cutscene level
    // Flags are compared with 1 and not with "non-zero", so a 2 reads as not set for items and for
    // the intro alike.
    store.SetInt("microu4", 2);
    store.SetInt(keys::kIntroCutscenePlayed, 2);
    EXPECT_FALSE(GameProgress::GetMicrowaveableUnlocked(4));
    EXPECT_FALSE(GameProgress::IntroCutscenePlayed());
    // The setter replaces the stored 2, after which the flag reads as set.
    GameProgress::SetIntroCutscenePlayed(true);
    GameProgress::SetDisclaimerShown(true);
    EXPECT_TRUE(GameProgress::IntroCutscenePlayed());
    EXPECT_TRUE(GameProgress::DisclaimerShown());
}

}  // namespace
