#pragma once

#include <cstdint>
#include <random>

#include "platform/engine/Math.h"

namespace engine {

/// The one source of randomness of the game, so tests can script every draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// Uniform float in [min, max], both ends included.
    virtual float Range(float min, float max) = 0;
    /// Uniform integer in [min, max); returns min when the range is empty.
    virtual int Range(int min, int max) = 0;
    /// Uniformly distributed orientation.
    virtual Quaternion Orientation() = 0;
};

/// Mersenne-twister source; the same seed gives the same draws.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed = std::random_device{}()) : generator_(seed) {}

    float Range(float min, float max) override;
    int Range(int min, int max) override;
    Quaternion Orientation() override;

private:
    double Unit();  // in [0, 1]

    std::mt19937 generator_;
};

}  // namespace engine
