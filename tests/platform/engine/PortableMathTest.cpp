/*
 * Measures the engine's own trigonometry against the C library, counting error in ulps, the steps
 * between neighbouring floats. Sampled spans check general accuracy, a few exact results check
 * rounding in close cases, and a table checks zeros, infinities and NaN. Float results are
 * compared with double results rounded to float; the distance helper cannot see the sign of a
 * zero, so the table uses a bitwise comparison instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "platform/engine/PortableMath.h"

namespace {

namespace portable = engine::portable;

/// Floats in order as integers: the distance between two is their distance in ulps.
std::int64_t Ordinal(float value) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Negative floats are stored as sign and magnitude, so their raw integers run backwards;
    // negating the magnitude restores the order. Both zeros map to 0, and 1.0f and the float after
    // it are 1 apart. The 64-bit result keeps the distance between large values of opposite sign
    // from overflowing.
    return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7fffffff) : bits;
}

std::int64_t UlpsApart(float got, double exact) {
    // The reference is rounded to float first, so a distance of 0 means the nearest float was
    // returned.
    const auto rounded = static_cast<float>(exact);
    return std::abs(Ordinal(got) - Ordinal(rounded));
}

struct Span {
    float from;
    float to;
};

constexpr int kSamples = 4000;

/// Evenly spread floats over a span, both ends included.
float Sample(Span span, int i) {
    // Dividing by kSamples - 1 makes the last fraction exactly 1. The width is computed in float,
    // so a span wider than the largest float would become infinite.
    return span.from + (span.to - span.from) * (static_cast<float>(i) / static_cast<float>(kSamples - 1));
}

// The C library's double functions are far more precise than a float, so they serve as the truth.
TEST(PortableMath, SinAndCosAreWithinAnUlpAtEverySize) {
    const Span spans[] = {
        {0.0f, 0x1p-20f},     {0x1p-20f, 1.0f},
        {-7.0f, 7.0f},        {-400.0f, 400.0f},
        {1.0e6f, 1.1e6f},  // across the switch to the long reduction at 2^20
        {1.0e10f, 1.0e12f},   {1.0e30f, std::numeric_limits<float>::max()},
        {-1.0e20f, -1.0e19f},
    };
    for (const Span& span : spans) {
        for (int i = 0; i < kSamples; ++i) {
            const float x = Sample(span, i);
            // ASSERT stops at the first bad sample instead of reporting thousands, and the
            // hexadecimal form identifies the argument exactly.
            ASSERT_LE(UlpsApart(portable::Sin(x), std::sin(static_cast<double>(x))), 1) << "sin " << std::hexfloat << x;
            ASSERT_LE(UlpsApart(portable::Cos(x), std::cos(static_cast<double>(x))), 1) << "cos " << std::hexfloat << x;
        }
    }
}

TEST(PortableMath, InverseFunctionsAreWithinAnUlp) {
    for (int i = 0; i < kSamples; ++i) {
        const float x = Sample({-1.0f, 1.0f}, i);
        const double exact = x;
        ASSERT_LE(UlpsApart(portable::Asin(x), std::asin(exact)), 1) << "asin " << std::hexfloat << x;
        ASSERT_LE(UlpsApart(portable::Acos(x), std::acos(exact)), 1) << "acos " << std::hexfloat << x;
        // Each value is used on either side of Atan2, giving ratios from tiny to huge and both
        // signs of the second argument.
        for (const float across : {1.0f, -0.3f, 1.0e-30f, -2.0e30f}) {
            ASSERT_LE(UlpsApart(portable::Atan2(x, across), std::atan2(exact, static_cast<double>(across))), 1)
                << "atan2 " << std::hexfloat << x << ", " << across;
            ASSERT_LE(UlpsApart(portable::Atan2(across, x), std::atan2(static_cast<double>(across), exact)), 1)
                << "atan2 " << std::hexfloat << across << ", " << x;
        }
    }
}

TEST(PortableMath, DoublesAreWithinAnUlpOverATurn) {
    for (int i = 0; i < kSamples; ++i) {
        // The product is a double before the division, so the sample number is not cut by integer
        // arithmetic.
        const double x = 2.0 * std::numbers::pi * i / (kSamples - 1);
        const double sine = std::sin(x);
        const double cosine = std::cos(x);
        // The bound is twice the gap from |sine| to the next double. The reference is itself only
        // a double here, with no spare precision over the tested value. Stepping towards 2.0 is
        // always upwards, as |sine| is at most 1.
        ASSERT_LE(std::abs(portable::Sin(x) - sine), 2.0 * (std::nextafter(std::abs(sine), 2.0) - std::abs(sine))) << x;
        ASSERT_LE(std::abs(portable::Cos(x) - cosine), 2.0 * (std::nextafter(std::abs(cosine), 2.0) - std::abs(cosine)))
            << x;
    }
}

// Where glibc and musl round to different floats, the answer is the nearest one, on every build.
TEST(PortableMath, RoundsToTheNearestWhereCLibrariesDisagree) {
    EXPECT_EQ(portable::Sin(0x1.0a4032p-10f), 0x1.0a402ep-10f);
    EXPECT_EQ(portable::Cos(0x1.0da308p-9f), 0x1.ffffb8p-1f);
    // asin(x) is about x + x^3/6; for this argument the extra term is just under half an ulp, so
    // the nearest float is x itself.
    EXPECT_EQ(portable::Asin(0x1.250bdep-11f), 0x1.250bdep-11f);
    EXPECT_EQ(portable::Acos(0x1.001222p-11f), 0x1.91ffb2p+0f);
    EXPECT_EQ(portable::Atan2(0x1.695ba4p-10f, 1.0f), 0x1.695b96p-10f);
}

// Comparing bits tells -0 from +0, which == would treat as equal. Any two NaNs match, whatever
// their bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

TEST(PortableMath, SpecialValuesAreTheCLibrarys) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float pi = std::numbers::pi_v<float>;
    struct Case {
        const char* what;
        float got;
        float expected;
    };
    // The sign of a zero matters in these cases: Atan2(0, -0) is pi while Atan2(0, 0) is 0. The
    // literals just beyond 1 and -1 are the next floats outside the domain, where the result must
    // be NaN.
    const Case cases[] = {
        {"sin +0", portable::Sin(0.0f), 0.0f},
        {"sin -0", portable::Sin(-0.0f), -0.0f},
        {"cos -0", portable::Cos(-0.0f), 1.0f},
        {"sin inf", portable::Sin(inf), nan},
        {"cos -inf", portable::Cos(-inf), nan},
        {"sin nan", portable::Sin(nan), nan},
        {"asin -0", portable::Asin(-0.0f), -0.0f},
        {"asin 1", portable::Asin(1.0f), pi / 2.0f},
        {"asin -1", portable::Asin(-1.0f), -pi / 2.0f},
        {"asin beyond 1", portable::Asin(1.0000001f), nan},
        {"acos 1", portable::Acos(1.0f), 0.0f},
        {"acos -1", portable::Acos(-1.0f), pi},
        {"acos beyond -1", portable::Acos(-1.0000001f), nan},
        {"acos nan", portable::Acos(nan), nan},
        {"atan2 +0, +0", portable::Atan2(0.0f, 0.0f), 0.0f},
        {"atan2 -0, +0", portable::Atan2(-0.0f, 0.0f), -0.0f},
        {"atan2 +0, -0", portable::Atan2(0.0f, -0.0f), pi},
        {"atan2 -0, -1", portable::Atan2(-0.0f, -1.0f), -pi},
        {"atan2 1, -0", portable::Atan2(1.0f, -0.0f), pi / 2.0f},
        {"atan2 -1, +0", portable::Atan2(-1.0f, 0.0f), -pi / 2.0f},
        {"atan2 inf, inf", portable::Atan2(inf, inf), pi / 4.0f},
        {"atan2 -inf, -inf", portable::Atan2(-inf, -inf), -3.0f * pi / 4.0f},
        {"atan2 inf, 1", portable::Atan2(inf, 1.0f), pi / 2.0f},
        {"atan2 -1, inf", portable::Atan2(-1.0f, inf), -0.0f},
        {"atan2 1, -inf", portable::Atan2(1.0f, -inf), pi},
        {"atan2 nan, 1", portable::Atan2(nan, 1.0f), nan},
        {"atan2 1, nan", portable::Atan2(1.0f, nan), nan},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameBits(c.got, c.expected)) << c.what << ": " << std::hexfloat << c.got << ", not " << c.expected;
    }
}

}  // namespace
