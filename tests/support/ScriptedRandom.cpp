/*
 * Replaces random draws with values a test has queued, so that code using randomness gives a known
 * result. The queueing calls return the object for chaining and share one queue across all three
 * kinds, so the script must follow the exact order in which the code draws.
 */
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedRandom& ScriptedRandom::Float(float value) {
    draws_.emplace_back(value);
    return *this;
}

ScriptedRandom& ScriptedRandom::Int(int value) {
    draws_.emplace_back(value);
    return *this;
}

ScriptedRandom& ScriptedRandom::Orientation(engine::Quaternion value) {
    draws_.emplace_back(value);
    return *this;
}

float ScriptedRandom::Range(float min, float max) {
    // On a mismatch the front value stays queued, so a later draw of its kind can still take it.
    // The failure is non-fatal, and min lets the caller go on with a value in range.
    if (draws_.empty() || !std::holds_alternative<float>(draws_.front())) {
        ADD_FAILURE() << "unscripted float draw in [" << min << ", " << max << "]";
        return min;
    }
    const float value = std::get<float>(draws_.front());
    draws_.pop_front();
    EXPECT_TRUE(value >= min && value <= max)
        << "scripted float " << value << " outside [" << min << ", " << max << "]";
    return value;
}

int ScriptedRandom::Range(int min, int max) {
    if (draws_.empty() || !std::holds_alternative<int>(draws_.front())) {
        ADD_FAILURE() << "unscripted integer draw in [" << min << ", " << max << ")";
        return min;
    }
    const int value = std::get<int>(draws_.front());
    draws_.pop_front();
    // Here max is exclusive, unlike the float draw: for 0 to 3, 2 passes and 3 fails. When max is
    // not above min, only the lower bound is checked.
    EXPECT_TRUE(value >= min && (value < max || max <= min))
        << "scripted integer " << value << " outside [" << min << ", " << max << ")";
    return value;
}

engine::Quaternion ScriptedRandom::Orientation() {
    if (draws_.empty() || !std::holds_alternative<engine::Quaternion>(draws_.front())) {
        ADD_FAILURE() << "unscripted orientation draw";
        return engine::Quaternion::Identity();
    }
    const engine::Quaternion value = std::get<engine::Quaternion>(draws_.front());
    draws_.pop_front();
    return value;
}

}  // namespace testing_support
