/*
 * Exercises saved values that carry a seed and a hash beside them: money as floats, counters as
 * 32-bit integers and times as ticks kept in text. Write stores value, seed and hash and saves
 * once; Read checks the stored hash against the value and seed, and returns an empty optional when
 * they disagree. The tests go from plain round trips, through keys altered directly in the store,
 * to hand-computed hashes for seeds 0 and -1 and the remainder and rounding helpers. Write and
 * Read take no store argument: they work on the one the fixture has made current.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "game/state/GuardedValue.h"
#include "game/state/SavedKeys.h"
#include "platform/engine/FloatBits.h"
#include "tests/game/state/StateTest.h"

namespace {

using game::guard::Read;
using game::guard::Write;
using state_testing::StateTest;
namespace guard = game::guard;
namespace keys = game::keys;

using Int32 = std::numeric_limits<std::int32_t>;
using Int64 = std::numeric_limits<std::int64_t>;

class GuardedValue : public StateTest {};

TEST_F(GuardedValue, EveryFamilyReadsBackExactlyWhatWasWrittenWhateverTheSeed) {
    const float floats[] = {0.0f,
                            10.0f,
                            4550.5f,
                            -3.25f,
                            0.1f,
                            1e9f,
                            3.4e38f,
                            -3.4e38f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min()};
    // The two limits matter because a product such as value * 37, which the capacity hash uses,
    // leaves the 32-bit range there, yet writing and reading must still agree on the hash.
    const std::int32_t ints[] = {0, 1, 7, -1, -5, 1000, Int32::max(), Int32::min()};
    // Read is handed the current time, yet must return times after it and below zero unchanged.
    // 999 has to stay last here, and kRewardSlotStart last among the tick families, because the
    // check after the loops looks at the text left by the final write.
    const engine::Ticks ticks[] = {0, 1, -1, Now(), Now() + 1, Int64::max(), Int64::min(), 999};
    for (int round = 0; round < 40; ++round) {  // a fresh seed on every write
        for (const auto* family : {&guard::kMoney, &guard::kCumulativeMoney}) {
            for (const float value : floats) {
                Write(*family, value);
                const auto read = Read(*family);
                ASSERT_TRUE(read.has_value()) << family->valueKey << " " << value;
                // Comparing bits is stricter than comparing floats, which treats 0.0 and -0.0 as
                // equal. It shows that values such as 0.1f and the smallest denormal come back
                // without conversion loss.
                EXPECT_EQ(engine::FloatBits(*read), engine::FloatBits(value));
            }
        }
        for (const auto* family :
             {&guard::kCapacity, &guard::kFireCapacity, &guard::kStoryLane, &guard::kEnergy, &guard::kRewardDays}) {
            for (const std::int32_t value : ints) {
                Write(*family, value);
                EXPECT_EQ(Read(*family), value) << family->valueKey;
            }
        }
        for (const auto* family : {&guard::kEnergyTimestamp, &guard::kRewardSlotStart}) {
            for (const engine::Ticks value : ticks) {
                Write(*family, value);
                EXPECT_EQ(Read(*family, Now()), value) << family->valueKey;
            }
        }
    }
    EXPECT_EQ(store.GetString(keys::kRewardSlotStart), "999");
}

// The counts are absolute because gtest builds a new fixture, and so a new store, for this test.
// One money write gives value, seed and hash, hence three keys but a single save; the tick write
// then brings the total to 2.
TEST_F(GuardedValue, EachWriteSetsThreeKeysAndSavesOnce) {
    Write(guard::kMoney, 12.0f);
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_THAT(store.Values(), ::testing::SizeIs(3));
    Write(guard::kEnergyTimestamp, Now());
    EXPECT_EQ(store.SaveCount(), 2);
    // The tick families keep seed and hash as text too.
    EXPECT_FALSE(store.GetString(keys::kEnergyTimestampSeed).empty());
    EXPECT_FALSE(store.GetString(keys::kEnergyTimestampHash).empty());
}

// Small edits: every hash differs from the original for any seed of the family's range.
TEST_F(GuardedValue, AnEditedOrMissingKeyFailsTheCheck) {
    // One case alters one key: write stores a good value, edit changes the raw store without going
    // through Write, and passes tells whether Read still accepts the value.
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<void(prefs::MemoryPreferenceStore&)> edit;
        std::function<bool()> passes;
    };
    // The returned lambda refers to the family instead of copying it. That holds because the
    // families passed in are namespace-level objects, which outlive the table of cases.
    const auto intCase = [](const guard::IntFamily& family) { return [&family] { Write(family, 3); }; };
    const auto intPasses = [](const guard::IntFamily& family) {
        return [&family] { return Read(family).has_value(); };
    };
    const auto moneyPasses = [] { return Read(guard::kMoney).has_value(); };
    const auto timestampPasses = [this] { return Read(guard::kEnergyTimestamp, Now()).has_value(); };
    const auto slotPasses = [this] { return Read(guard::kRewardSlotStart, Now()).has_value(); };
    // Taken once and copied into the lambdas, so that an edit is computed from the very time that
    // was written.
    const engine::Ticks now = Now();
    // This hash works on ticks / 1000, so moving the time by a single tick could leave the
    // quantity as it was. The case therefore shifts it by a whole second.
    const auto writeTimestamp = [now] { Write(guard::kEnergyTimestamp, now); };
    // The slot start is hashed without a division, so a change of one tick already alters the
    // quantity.
    const auto writeSlot = [now] { Write(guard::kRewardSlotStart, now); };
    // An edit goes unnoticed when the old and new quantities leave the same remainder. Raising
    // money from 10 to 11 moves floor(value * 7) from 70 to 77, which agree only for seeds that
    // divide 7; raising capacity from 3 to 4 moves 111 to 148, which agree only for seeds that
    // divide 37. New cases need values whose difference no seed of the family can divide.
    const Case cases[] = {
        {"money raised", [] { Write(guard::kMoney, 10.0f); }, [](auto& s) { s.SetFloat(keys::kMoney, 11.0f); },
         moneyPasses},
        {"money seed changed", [] { Write(guard::kMoney, 10.0f); }, [](auto& s) { s.SetInt(keys::kMoneySeed, 7); },
         moneyPasses},
        {"money hash gone", [] { Write(guard::kMoney, 10.0f); }, [](auto& s) { s.DeleteKey(keys::kMoneyHash); },
         moneyPasses},
        {"money seed gone", [] { Write(guard::kMoney, 10.0f); }, [](auto& s) { s.DeleteKey(keys::kMoneySeed); },
         moneyPasses},
        {"cumulative money raised", [] { Write(guard::kCumulativeMoney, 10.0f); },
         [](auto& s) { s.SetFloat(keys::kCumulativeMoney, 12.0f); },
         [] { return Read(guard::kCumulativeMoney).has_value(); }},
        {"capacity raised", intCase(guard::kCapacity), [](auto& s) { s.SetInt(keys::kCapacity, 4); },
         intPasses(guard::kCapacity)},
        {"capacity hash changed", intCase(guard::kCapacity),
         [](auto& s) { s.SetInt(keys::kCapacityHash, s.GetInt(keys::kCapacityHash) + 1); },
         intPasses(guard::kCapacity)},
        {"fire capacity raised", intCase(guard::kFireCapacity), [](auto& s) { s.SetInt(keys::kFireCapacity, 9); },
         intPasses(guard::kFireCapacity)},
        {"story lane changed", intCase(guard::kStoryLane), [](auto& s) { s.SetInt(keys::kStoryLane, 2); },
         intPasses(guard::kStoryLane)},
        {"energy raised", intCase(guard::kEnergy), [](auto& s) { s.SetInt(keys::kEnergy, 5); },
         intPasses(guard::kEnergy)},
        {"energy seed gone", intCase(guard::kEnergy), [](auto& s) { s.DeleteKey(keys::kEnergySeed); },
         intPasses(guard::kEnergy)},
        {"reward days raised", intCase(guard::kRewardDays), [](auto& s) { s.SetInt(keys::kRewardDays, 4); },
         intPasses(guard::kRewardDays)},
        {"reward days seed changed", intCase(guard::kRewardDays),
         [](auto& s) { s.SetInt(keys::kRewardDaysSeed, s.GetInt(keys::kRewardDaysSeed) + 1); },
         intPasses(guard::kRewardDays)},
        {"timestamp one second earlier", writeTimestamp,
         [now](auto& s) { s.SetString(keys::kEnergyTimestamp, std::to_string(now - engine::kTicksPerSecond)); },
         timestampPasses},
        {"timestamp hash gone", writeTimestamp, [](auto& s) { s.DeleteKey(keys::kEnergyTimestampHash); },
         timestampPasses},
        {"slot start one tick later", writeSlot,
         [now](auto& s) { s.SetString(keys::kRewardSlotStart, std::to_string(now + 1)); }, slotPasses},
        {"slot seed gone", writeSlot, [](auto& s) { s.DeleteKey(keys::kRewardSlotStartSeed); }, slotPasses},
    };
    for (const Case& c : cases) {
        // Keys left by the previous case would otherwise take part in this one, above all in the
        // cases that delete a key.
        store.DeleteAll();
        c.write();
        // The untouched value has to pass first; otherwise a failure after the edit would prove
        // nothing about the edit.
        ASSERT_TRUE(c.passes()) << c.what;
        c.edit(store);
        EXPECT_FALSE(c.passes()) << c.what;
    }
}

TEST_F(GuardedValue, TextThatIsNotADecimalIntegerFailsTheTickFamilies) {
    // Several of these would get through a lenient parser: strtoll skips the space in " 5", takes
    // the sign in "+5" and stops quietly at the x in "12x". The run of twenty nines does not fit
    // in 64 bits.
    const std::string texts[] = {"", "abc", "12x", " 5", "5 ", "+5", "0x10", "1.5", "99999999999999999999", "--1"};
    const std::string_view keysToSpoil[] = {keys::kEnergyTimestamp,     keys::kEnergyTimestampSeed,
                                            keys::kEnergyTimestampHash, keys::kRewardSlotStart,
                                            keys::kRewardSlotStartSeed, keys::kRewardSlotStartHash};
    for (const std::string_view key : keysToSpoil) {
        for (const std::string& text : texts) {
            // Both families are written again for each text, which repairs the key spoiled in the
            // previous round. After that exactly one of the two reads may fail, the one whose key
            // was spoiled.
            Write(guard::kEnergyTimestamp, Now());
            Write(guard::kRewardSlotStart, Now());
            store.SetString(key, text);
            const bool timestampPasses = Read(guard::kEnergyTimestamp, Now()).has_value();
            const bool slotPasses = Read(guard::kRewardSlotStart, Now()).has_value();
            EXPECT_FALSE(timestampPasses && slotPasses) << key << " = \"" << text << "\"";
            EXPECT_TRUE(timestampPasses || slotPasses) << "the other family is untouched";
        }
    }
}

// Seeds 0 and -1 are the divisors that the plain % operator cannot handle for every value.
// Dividing by 0 leaves the quantity whole, so the full product can be checked by hand, and any
// quantity leaves 0 when divided by -1. Reward days add the seed after the remainder, so their
// hash for -1 is -1.
TEST_F(GuardedValue, ASeedOfZeroComparesTheUnreducedQuantityAndMinusOneGivesZero) {
    struct Case {
        const char* what;
        // Puts value, seed and hash straight into the keys, bypassing Write, which would choose
        // its own seed. Both arrive as text because the tick families store text; the other
        // families convert them with stoi.
        std::function<void(std::string_view seed, std::string_view hash)> store;
        const char* unreducedHash;  // the quantity for seed 0
        const char* minusOneHash;   // the hash for seed -1
        std::function<bool()> passes;
    };
    const auto setInts = [this](std::string_view valueKey, std::int32_t value, std::string_view seedKey,
                                std::string_view hashKey) {
        // The value and key names are captured by copy, since this lambda runs long after setInts
        // has returned.
        return [=, this](std::string_view seed, std::string_view hash) {
            store.SetInt(valueKey, value);
            store.SetInt(seedKey, std::stoi(std::string(seed)));
            store.SetInt(hashKey, std::stoi(std::string(hash)));
        };
    };
    const Case cases[] = {
        // floor(2.5 * 7) = 17
        {"money",
         [this](std::string_view seed, std::string_view hash) {
             store.SetFloat(keys::kMoney, 2.5f);
             store.SetInt(keys::kMoneySeed, std::stoi(std::string(seed)));
             store.SetInt(keys::kMoneyHash, std::stoi(std::string(hash)));
         },
         "17", "0", [] { return Read(guard::kMoney) == 2.5f; }},
        // 3 * 37 = 111
        {"capacity", setInts(keys::kCapacity, 3, keys::kCapacitySeed, keys::kCapacityHash), "111", "0",
         [] { return Read(guard::kCapacity) == 3; }},
        // 4 * 17 + 5 = 73
        {"energy", setInts(keys::kEnergy, 4, keys::kEnergySeed, keys::kEnergyHash), "73", "0",
         [] { return Read(guard::kEnergy) == 4; }},
        // seed + 2 * 23: 46 for seed 0, -1 + 0 for seed -1
        {"reward days", setInts(keys::kRewardDays, 2, keys::kRewardDaysSeed, keys::kRewardDaysHash), "46", "-1",
         [] { return Read(guard::kRewardDays) == 2; }},
        // 638000000000000000 / 1000 + 77
        {"energy timestamp",
         [this](std::string_view seed, std::string_view hash) {
             store.SetString(keys::kEnergyTimestamp, "638000000000000000");
             store.SetString(keys::kEnergyTimestampSeed, seed);
             store.SetString(keys::kEnergyTimestampHash, hash);
         },
         "638000000000077", "0", [this] { return Read(guard::kEnergyTimestamp, Now()) == 638000000000000000; }},
        {"reward slot start",
         [this](std::string_view seed, std::string_view hash) {
             store.SetString(keys::kRewardSlotStart, "-42");
             store.SetString(keys::kRewardSlotStartSeed, seed);
             store.SetString(keys::kRewardSlotStartHash, hash);
         },
         "-42", "0", [this] { return Read(guard::kRewardSlotStart, Now()) == -42; }},
    };
    for (const Case& c : cases) {
        c.store("0", c.unreducedHash);
        EXPECT_TRUE(c.passes()) << c.what << " with seed 0";
        c.store("-1", c.minusOneHash);
        EXPECT_TRUE(c.passes()) << c.what << " with seed -1";
        // A hash of 1 is wrong for all six families, whose right answers here are 0 or -1. This
        // shows that seed -1 does not simply switch the check off.
        c.store("-1", "1");
        EXPECT_FALSE(c.passes()) << c.what << " with seed -1 and a wrong hash";
    }
}

TEST(GuardArithmetic, RemaindersTruncateAndFloatsSaturate) {
    EXPECT_EQ(guard::Remainder(7, 3), 1);
    // The sign follows the dividend, as with the built-in operator: -7 is 3 * -2 - 1. A negative
    // divisor does not change the sign of the result.
    EXPECT_EQ(guard::Remainder(-7, 3), -1);
    EXPECT_EQ(guard::Remainder(7, -3), 1);
    // The quotient of the minimum by -1 does not fit the type, which makes the built-in %
    // undefined here, as it is for a divisor of 0. Remainder gives 0 for the first and the
    // dividend itself for the second.
    EXPECT_EQ(guard::Remainder(Int32::min(), -1), 0);
    EXPECT_EQ(guard::Remainder(Int32::min(), 0), Int32::min());
    EXPECT_EQ(guard::Remainder(Int64::min(), engine::Ticks{-1}), 0);
    EXPECT_EQ(guard::Remainder(engine::Ticks{-9}, engine::Ticks{4}), -1);

    struct Case {
        float value;
        std::int32_t expected;
    };
    // 2147483520 is the largest float below 2^31, so it still converts exactly, while 2^31 itself
    // is clamped to the maximum. Mind that positive infinity goes to the minimum, as NaN does,
    // although a finite 3e9 goes to the maximum.
    const Case cases[] = {
        {2.5f, 2},
        {-2.5f, -3},
        {-0.0f, 0},
        {2147483520.0f, 2147483520},
        {2147483648.0f, Int32::max()},
        {3e9f, Int32::max()},
        {-2147483648.0f, Int32::min()},
        {-3e9f, Int32::min()},
        {std::numeric_limits<float>::infinity(), Int32::min()},
        {-std::numeric_limits<float>::infinity(), Int32::min()},
        {std::numeric_limits<float>::quiet_NaN(), Int32::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guard::FloorToInt32(c.value), c.expected) << c.value;
    }
}

}  // namespace
