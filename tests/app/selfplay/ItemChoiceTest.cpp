/*
 * Checks what filling an oven costs and which item the chooser picks from the unlocked items, the
 * money and the oven's capacity. Recorded coins feed the choice: an affordable item without a
 * record is tried first, otherwise the best mean coins less oven cost wins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/selfplay/ItemChoice.h"
#include "game/state/GameProgress.h"

namespace {

using game::GameProgress;
using selfplay::ItemChooser;
using selfplay::OvenCost;

/// Items 0 to last unlocked, the rest locked.
std::vector<bool> UnlockedUpTo(int last) {
    // last must stay below kItemCount, or the loop writes past the end.
    std::vector<bool> unlocked(static_cast<std::size_t>(GameProgress::kItemCount), false);
    for (int item = 0; item <= last; ++item) {
        unlocked[static_cast<std::size_t>(item)] = true;
    }
    return unlocked;
}

TEST(OvenCost, PaysTheThrowsBeyondTheFreeOnes) {
    EXPECT_FLOAT_EQ(OvenCost(0, 5), 2.0f);  // 3 free, then 1 each
    EXPECT_FLOAT_EQ(OvenCost(1, 5), 6.0f);  // 2 free, then 2 each
    EXPECT_FLOAT_EQ(OvenCost(10, 5), 40.0f);
    EXPECT_FLOAT_EQ(OvenCost(0, 2), 0.0f);  // fewer places than free throws
    // Two places more than the 5 that cost 20 add 8, so item 3 costs 4 a throw with none free.
    EXPECT_FLOAT_EQ(OvenCost(3, 7), 28.0f);
}

TEST(ItemChooser, TriesTheDearestNewItemItCanPayForFirst) {
    ItemChooser chooser;
    chooser.Record(0, 9);
    // Items 1 to 3 are new; item 3's oven costs 20, item 2's 15.
    EXPECT_EQ(chooser.Choose(UnlockedUpTo(3), 20.0f, 5), 3);
    // Money equal to the cost is enough, as 20 was for item 3; one less rules it out.
    EXPECT_EQ(chooser.Choose(UnlockedUpTo(3), 19.0f, 5), 2);
    EXPECT_EQ(chooser.Choose(UnlockedUpTo(3), 5.0f, 5), 0) << "item 1's oven costs 6";
}

TEST(ItemChooser, PlaysTheBestExpectedNetGainItCanPayFor) {
    ItemChooser chooser;
    chooser.Record(0, 8);   // net 6
    chooser.Record(1, 10);  // net 4 ...
    chooser.Record(1, 16);  // ... then 7 on the mean of 13
    chooser.Record(2, 25);  // net 10
    chooser.Record(3, 22);  // net 2
    EXPECT_EQ(chooser.ExpectedCoins(1), 13.0);
    EXPECT_EQ(chooser.Choose(UnlockedUpTo(3), 100.0f, 5), 2);
    // The mean matters: on its first record alone item 1 would net 4 and lose to item 0's 6.
    EXPECT_EQ(chooser.Choose(UnlockedUpTo(3), 14.0f, 5), 1) << "item 2's oven costs 15";
    EXPECT_EQ(chooser.Choose(UnlockedUpTo(1), 100.0f, 5), 1) << "items 2 and 3 are locked";
}

TEST(ItemChooser, WithNoOvenAffordableFallsBackOnTheFreeThrowsOfItemZero) {
    ItemChooser chooser;
    EXPECT_EQ(chooser.Choose(UnlockedUpTo(10), 1.0f, 5), 0);
    chooser.Record(0, 0);
    chooser.Record(1, 50);
    EXPECT_EQ(chooser.Choose(UnlockedUpTo(10), 1.0f, 5), 0);
    // No record gives no expectation, which differs from item 0's recorded zero.
    EXPECT_EQ(chooser.ExpectedCoins(2), std::nullopt);
}

}  // namespace
