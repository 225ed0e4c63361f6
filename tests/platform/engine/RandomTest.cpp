#include <gtest/gtest.h>

#include <climits>

#include "platform/engine/Random.h"

namespace {

struct Draw {
    int min;
    int max;
    int expected;
};

// The draws of one seed are the same bits on every build: the desktop's and the browser's standard
// libraries each have their own std::uniform_int_distribution, which take different numbers.
TEST(SeededRandom, DrawsTheSameWholeNumbersOnEveryBuild) {
    const Draw draws[] = {
        {3000, 70000, 3020},      {0, 2, 0}, {-5, 5, 0}, {INT_MIN, INT_MAX, 385479016},
        {10000, 1000000, 910697}, {0, 3, 1}, {7, 8, 7},  {-1000000000, 1000000000, 215165347},
    };
    engine::SeededRandom random{20261223};
    for (const Draw& draw : draws) {
        EXPECT_EQ(random.Range(draw.min, draw.max), draw.expected) << "in [" << draw.min << ", " << draw.max << ")";
    }
    // So many numbers taken, no more: the next draw is where it always was.
    EXPECT_EQ(random.Range(0.0f, 1.0f), 0x1.1bdcb8p-1f);
}

TEST(SeededRandom, EmptyRangesGiveTheirStartAndTakeNoNumber) {
    engine::SeededRandom drawn{5};
    engine::SeededRandom fresh{5};
    EXPECT_EQ(drawn.Range(4, 4), 4);
    EXPECT_EQ(drawn.Range(4, -2), 4);
    EXPECT_EQ(drawn.Range(0.0f, 1.0f), fresh.Range(0.0f, 1.0f));
}

TEST(SeededRandom, WholeNumbersStayInTheirRange) {
    const Draw ranges[] = {{INT_MIN, INT_MAX, 0}, {INT_MIN, INT_MIN + 1, 0}, {INT_MAX - 1, INT_MAX, 0}, {-3, 3, 0}};
    engine::SeededRandom random{9};
    for (const Draw& range : ranges) {
        for (int i = 0; i < 200; ++i) {
            const int value = random.Range(range.min, range.max);
            ASSERT_GE(value, range.min);
            ASSERT_LT(value, range.max);
        }
    }
}

}  // namespace
