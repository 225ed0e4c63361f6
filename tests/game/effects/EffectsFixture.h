#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace effects_test {

/// A world running at the game speed the test is instantiated with. Frames are given in game time,
/// so at speed 2 they pass in half the real time and every game-time effect must keep its timing.
class AtGameSpeed : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override { test.World().SetGameSpeed(Speed()); }

    float Speed() const { return GetParam(); }
    /// Runs count frames of gameTime seconds each; halving by the speed is exact, so the frame
    /// time components read is the same float at every speed.
    void Frames(int count, float gameTime) { test.Step(count, gameTime / Speed()); }

    /// A new object that stays inactive until Activate, so its components' fields and the
    /// object's placement can be set before their first hooks run.
    engine::GameObject& Dormant(std::string name) {
        engine::GameObject& object = test.World().CreateObject(std::move(name));
        object.SetActive(false);
        return object;
    }

    testing_support::TestWorld test;
};

inline std::string SpeedName(const ::testing::TestParamInfo<float>& info) {
    return "Speed" + std::to_string(static_cast<int>(info.param));
}

}  // namespace effects_test
