/*
 * Pins down the two number formats of the game's texts: FormatN0 groups thousands, rounding
 * fractions first, and FormatD2 pads to two digits without grouping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/text/NumberFormat.h"

namespace {

using game::FormatD2;
using game::FormatN0;

TEST(NumberFormatTest, N0GroupsThousandsWithCommas) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // No comma may follow the minus sign, as -100000 shows with its full group of three. The
    // 64-bit minimum is listed because its magnitude does not fit in the same signed type.
    const Case cases[] = {
        {0, "0"},
        {5, "5"},
        {999, "999"},
        {1000, "1,000"},
        {13000, "13,000"},
        {1234567, "1,234,567"},
        {-5, "-5"},
        {-1234, "-1,234"},
        {-100000, "-100,000"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
    }
    EXPECT_EQ(FormatN0(13000), "13,000") << "an int picks the whole-number form";
}

TEST(NumberFormatTest, N0RoundsFractionsHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding comes before grouping, so 999.5 gains a digit and a comma. A negative value that
    // rounds to zero loses its sign: -0.4 gives 0.
    const Case cases[] = {
        {4850.5, "4,851"}, {4850.49, "4,850"},  {0.5, "1"},
        {-0.5, "-1"},      {-4850.5, "-4,851"}, {999.5, "1,000"},
        {-0.4, "0"},       {0.0, "0"},          {1234567.0, "1,234,567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
    }
    EXPECT_EQ(FormatN0(4850.5f), "4,851") << "a float as well";
}

TEST(NumberFormatTest, D2PadsToTwoDigits) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The sign is not counted as a digit, so -5 becomes -05.
    const Case cases[] = {{0, "00"}, {5, "05"}, {59, "59"}, {999, "999"}, {1000, "1000"}, {-5, "-05"}, {-123, "-123"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatD2(c.value), c.text) << c.value;
    }
    EXPECT_EQ(FormatD2(7), "07");
}

}  // namespace
