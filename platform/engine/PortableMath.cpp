#include "platform/engine/PortableMath.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::portable {

namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// π/2 in three parts of 33 bits and a tail: k times a part is exact while k < 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2ep-69;
constexpr double kHalfPi3Tail = 0x1.b839a252049c1p-104;
constexpr double kExactReductionLimit = 0x1p20;

// The first 1152 bits of 2/π: enough to reduce the largest double.
constexpr std::uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A,
    0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41,
    0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F, 0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF,
    0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08,
};

/// x = quadrant·π/2 + r, with |r| about π/4 at most.
struct Reduced {
    std::uint32_t quadrant = 0;
    double r = 0.0;
};

/// Thirty-two bits of 2/π from the given one on, counting the first after the point as 1.
std::uint32_t TwoOverPiBits(int first) {
    std::uint32_t word = 0;
    for (int at = first; at < first + 32; ++at) {
        std::uint32_t bit = 0;
        if (at >= 1) {
            const auto index = static_cast<std::size_t>(at - 1);
            bit = (kTwoOverPiBits[index / 32] >> (31 - index % 32)) & 1u;
        }
        word = (word << 1) | bit;
    }
    return word;
}

Reduced ReduceSmall(double x) {
    // Adding 1.5·2^52 leaves no bits below the point: the nearest whole number, without libm.
    const double k = (x * kTwoOverPi + 0x1.8p52) - 0x1.8p52;
    const double r = (((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3) - k * kHalfPi3Tail;
    return {static_cast<std::uint32_t>(static_cast<std::int64_t>(k) & 3), r};
}

/// Payne and Hanek's reduction of |x| = mantissa·2^exponent: only the bits of 2/π that count
/// modulo 4 at this size take part, so large arguments lose nothing.
Reduced ReduceLarge(std::uint64_t mantissa, int exponent) {
    std::uint32_t w[4];  // from the most significant
    for (int i = 0; i < 4; ++i) {
        w[i] = TwoOverPiBits(exponent - 1 + 32 * i);
    }
    const std::uint64_t m[2] = {mantissa >> 32, mantissa & 0xffffffffu};
    std::uint32_t p[4] = {};  // the low 128 bits of m·w: two bits of quadrant, then the fraction
    for (int j = 1; j >= 0; --j) {
        std::uint64_t carry = 0;
        for (int i = 3; i - (1 - j) >= 0; --i) {
            const auto at = static_cast<std::size_t>(i - (1 - j));
            const std::uint64_t sum = m[j] * w[i] + p[at] + carry;
            p[at] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
    }
    std::uint32_t quadrant = p[0] >> 30;
    double fraction = static_cast<double>((static_cast<std::uint64_t>(p[0] & 0x3fffffffu) << 32) | p[1]) * 0x1p-62 +
                      static_cast<double>((static_cast<std::uint64_t>(p[2]) << 32) | p[3]) * 0x1p-126;
    if (fraction >= 0.5) {
        fraction -= 1.0;
        ++quadrant;
    }
    return {quadrant & 3, fraction * kHalfPi};
}

Reduced Reduce(double magnitude) {
    if (magnitude < kExactReductionLimit) {
        return ReduceSmall(magnitude);
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    return ReduceLarge(mantissa, static_cast<int>(bits >> 52) - 1075);
}

// Taylor series on |r| <= π/4: the terms left out are below 2^-60 of the result.
double SinKernel(double r) {
    const double z = r * r;
    return r + r * z *
                   (-1.0 / 6.0 +
                    z * (1.0 / 120.0 +
                         z * (-1.0 / 5040.0 + z * (1.0 / 362880.0 + z * (-1.0 / 39916800.0 +
                                                                         z * (1.0 / 6227020800.0 +
                                                                              z * (-1.0 / 1307674368000.0 +
                                                                                   z * (1.0 / 355687428096000.0))))))));
}

double CosKernel(double r) {
    const double z = r * r;
    return 1.0 + z * (-1.0 / 2.0 +
                      z * (1.0 / 24.0 +
                           z * (-1.0 / 720.0 +
                                z * (1.0 / 40320.0 +
                                     z * (-1.0 / 3628800.0 +
                                          z * (1.0 / 479001600.0 +
                                               z * (-1.0 / 87178291200.0 + z * (1.0 / 20922789888000.0 +
                                                                                z * (-1.0 / 6402373705728000.0)))))))));
}

/// sin or cos of quadrant·π/2 + r.
double FromQuadrant(std::uint32_t quadrant, double r) {
    switch (quadrant & 3) {
        case 0:
            return SinKernel(r);
        case 1:
            return CosKernel(r);
        case 2:
            return -SinKernel(r);
        default:
            return -CosKernel(r);
    }
}

double SinOf(double x) {
    if (!std::isfinite(x)) {
        return x - x;  // NaN
    }
    const Reduced reduced = Reduce(std::fabs(x));
    const double sine = FromQuadrant(reduced.quadrant, reduced.r);
    return std::signbit(x) ? -sine : sine;
}

double CosOf(double x) {
    if (!std::isfinite(x)) {
        return x - x;
    }
    const Reduced reduced = Reduce(std::fabs(x));
    return FromQuadrant(reduced.quadrant + 1, reduced.r);
}

/// atan of t >= 0, infinity included.
double AtanOfPositive(double t) {
    const bool inverted = t > 1.0;
    if (inverted) {
        t = 1.0 / t;
    }
    // Halved twice, atan t = 2·atan(t / (1 + √(1 + t²))), t is below tan(π/16) < 0.2 and the
    // Taylor series to t^25 leaves out less than 2^-60 of it.
    for (int i = 0; i < 2; ++i) {
        t = t / (1.0 + std::sqrt(1.0 + t * t));
    }
    const double z = t * t;
    double sum = 1.0 / 25.0;
    for (int n = 23; n >= 3; n -= 2) {
        sum = (n % 4 == 1 ? 1.0 : -1.0) / n + z * sum;
    }
    const double angle = 4.0 * (t + t * z * sum);
    return inverted ? kHalfPi - angle : angle;
}

double Atan2Of(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) {
        return x + y;
    }
    const double across = std::fabs(x);
    const double up = std::fabs(y);
    double angle = 0.0;  // in [0, π], for |y|
    if (std::isinf(across) && std::isinf(up)) {
        angle = std::signbit(x) ? kPi - kQuarterPi : kQuarterPi;
    } else if (up == 0.0) {
        angle = std::signbit(x) ? kPi : 0.0;
    } else if (across == 0.0) {
        angle = kHalfPi;
    } else {
        const double a = AtanOfPositive(up / across);
        angle = std::signbit(x) ? kPi - a : a;
    }
    return std::signbit(y) ? -angle : angle;
}

}  // namespace

float Sin(float x) { return static_cast<float>(SinOf(x)); }
float Cos(float x) { return static_cast<float>(CosOf(x)); }
double Sin(double x) { return SinOf(x); }
double Cos(double x) { return CosOf(x); }

float Atan2(float y, float x) { return static_cast<float>(Atan2Of(y, x)); }

float Asin(float x) {
    const double side = std::sqrt((1.0 - x) * (1.0 + x));  // NaN beyond ±1
    return static_cast<float>(std::isnan(side) ? side : Atan2Of(x, side));
}

float Acos(float x) {
    const double side = std::sqrt((1.0 - x) * (1.0 + x));
    return static_cast<float>(std::isnan(side) ? side : Atan2Of(side, x));
}

}  // namespace engine::portable
