#include "platform/engine/Random.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/engine/PortableMath.h"

namespace engine {

// Both ends, 0 and 1, can occur.
double SeededRandom::Unit() {
    return static_cast<double>(generator_() - std::mt19937::min()) /
           static_cast<double>(std::mt19937::max() - std::mt19937::min());
}

float SeededRandom::Range(float min, float max) {
    return static_cast<float>(min + (static_cast<double>(max) - min) * Unit());
}

int SeededRandom::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Lemire's multiply-and-reject rather than std::uniform_int_distribution, whose draws differ
    // between standard libraries: every build takes the same numbers from the same seed.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t product = static_cast<std::uint64_t>(generator_()) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = static_cast<std::uint64_t>(generator_()) * span;
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

Quaternion SeededRandom::Orientation() {
    // Shoemake's method: three uniform numbers give a uniform unit quaternion.
    const double u1 = Unit();
    const double u2 = Unit() * 2.0 * std::numbers::pi;
    const double u3 = Unit() * 2.0 * std::numbers::pi;
    const double a = std::sqrt(1.0 - u1);
    const double b = std::sqrt(u1);
    return Quaternion{static_cast<float>(a * portable::Sin(u2)), static_cast<float>(a * portable::Cos(u2)),
                      static_cast<float>(b * portable::Sin(u3)), static_cast<float>(b * portable::Cos(u3))}
        .Normalized();
}

}  // namespace engine
