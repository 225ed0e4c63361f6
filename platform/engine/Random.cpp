/*
 * Draws numbers, ranges and orientations from one generator, so each draw advances the sequence
 * that later calls see.
 */
#include "platform/engine/Random.h"

#include <cmath>
#include <numbers>

namespace engine {

// Both ends, 0 and 1, can occur.
double SeededRandom::Unit() {
    return static_cast<double>(generator_() - std::mt19937::min()) /
           static_cast<double>(std::mt19937::max() - std::mt19937::min());
}

float SeededRandom::Range(float min, float max) {
    return static_cast<float>(min + (static_cast<double>(max) - min) * Unit());
}

// The upper bound is exclusive: Range(0, 3) gives 0, 1 or 2. An empty range returns min without
// advancing the generator.
int SeededRandom::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(generator_);
}

Quaternion SeededRandom::Orientation() {
    // Shoemake's method: three uniform numbers give a uniform unit quaternion.
    const double u1 = Unit();
    const double u2 = Unit() * 2.0 * std::numbers::pi;
    const double u3 = Unit() * 2.0 * std::numbers::pi;
    const double a = std::sqrt(1.0 - u1);
    const double b = std::sqrt(u1);
    // The squares sum to (1 - u1) + u1 = 1, so normalizing only removes rounding error.
    return Quaternion{static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                      static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))}
        .Normalized();
}

}  // namespace engine
