#pragma once

#include <deque>
#include <variant>

#include "platform/engine/Random.h"

namespace testing_support {

/// Hands out exactly the draws a test queued, in order; a draw of another kind, or one too many,
/// fails the test.
class ScriptedRandom final : public engine::RandomSource {
public:
    ScriptedRandom& Float(float value);
    ScriptedRandom& Int(int value);
    ScriptedRandom& Orientation(engine::Quaternion value);
    bool Exhausted() const { return draws_.empty(); }

    float Range(float min, float max) override;
    int Range(int min, int max) override;
    engine::Quaternion Orientation() override;

private:
    std::deque<std::variant<float, int, engine::Quaternion>> draws_;
};

}  // namespace testing_support
