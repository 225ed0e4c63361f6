#pragma once

#include <limits>

#include "platform/engine/Clock.h"

// Saved tick counts can hold any 64-bit value, so sums and differences with them saturate rather
// than overflow; for every real time the results are exact.
namespace game {

inline engine::Ticks AddTicks(engine::Ticks a, engine::Ticks b) {
    engine::Ticks sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<engine::Ticks>::max() : std::numeric_limits<engine::Ticks>::min();
    }
    return sum;
}

inline engine::Ticks SubtractTicks(engine::Ticks a, engine::Ticks b) {
    engine::Ticks difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<engine::Ticks>::max() : std::numeric_limits<engine::Ticks>::min();
    }
    return difference;
}

}  // namespace game
