/*
 * Drives a world with chosen frame times and checks how many 0.02 s physics steps come out, how
 * game and real time advance, and in what order systems and component hooks run. Small systems
 * added to the world count or journal the calls they receive, and the tests read those records
 * after stepping. The journal is shared by the whole program, so the hook-order test empties it
 * just before the frame it examines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/WorldSystem.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

class StepCounter final : public engine::WorldSystem {
public:
    // Runs once per physics step, not once per frame, so steps adds up over the whole run while
    // lastStep keeps only the latest length.
    void Simulate(engine::World&, float step) override {
        ++steps;
        lastStep = step;
    }
    int steps = 0;
    float lastStep = 0.0f;
};

struct StepCase {
    const char* what;
    float speed;
    float frameTime;
    int frames;
    int expectedSteps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.what; }

class PhysicsStepsPerFrame : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepsPerFrame, FollowGameTime) {
    const StepCase& c = GetParam();
    testing_support::TestWorld test;
    StepCounter counter;
    test.World().AddSystem(counter);
    test.World().SetGameSpeed(c.speed);
    test.Step(c.frames, c.frameTime);
    EXPECT_EQ(counter.steps, c.expectedSteps) << c.what;
    if (c.expectedSteps > 0) {
        // Without a step lastStep still holds its initial 0, so the length is compared only where
        // steps are expected.
        EXPECT_FLOAT_EQ(counter.lastStep, 0.02f);
    }
}

// At 60 fps a frame is shorter than a step, so unused time must carry over: 60 frames of 1/60 s
// make 50 steps. A 1 s frame would need 50 steps but is cut to 10, and three of them give 30, so
// the excess is not carried.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsStepsPerFrame,
                         ::testing::Values(StepCase{"one step per 0.02 s frame", 1.0f, 0.02f, 50, 50},
                                           StepCase{"speed 2 doubles the steps", 2.0f, 0.02f, 50, 100},
                                           StepCase{"60 fps gives 50 steps a second", 1.0f, 1.0f / 60.0f, 60, 50},
                                           StepCase{"60 fps at speed 2 gives 100", 2.0f, 1.0f / 60.0f, 60, 100},
                                           StepCase{"a long frame is capped", 1.0f, 1.0f, 1, 10},
                                           StepCase{"capped frames drop the excess", 1.0f, 1.0f, 3, 30},
                                           StepCase{"speed 0 stops the steps", 0.0f, 0.02f, 20, 0}));

TEST(FrameLoop, GameTimeFollowsTheSpeedAndRealTimeDoesNot) {
    testing_support::TestWorld test;
    test.World().SetGameSpeed(2.0f);
    // At speed 2 each 0.05 s frame is 0.1 s of game time: ten frames reach 1.0 s against 0.5 s of
    // real time, and 0.1 / 0.02 gives 5 steps.
    test.Step(10, 0.05f);
    const engine::FrameTime& time = test.World().Time();
    EXPECT_FLOAT_EQ(time.deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(time.realDeltaTime, 0.05f);
    EXPECT_NEAR(time.time, 1.0, 1e-5);
    EXPECT_NEAR(time.realTime, 0.5, 1e-5);
    EXPECT_EQ(time.frameCount, 10);
    EXPECT_EQ(time.physicsStepsThisFrame, 5);
}

TEST(FrameLoop, TheStepCapIsSettable) {
    testing_support::TestWorld test;
    StepCounter counter;
    test.World().AddSystem(counter);
    test.World().SetMaxPhysicsStepsPerFrame(3);
    // Half a second would take 25 steps; the cap leaves 3, and 3 * 0.02 s is the 0.06 s expected
    // as deltaTime.
    test.Step(1, 0.5f);
    EXPECT_EQ(counter.steps, 3);
    EXPECT_FLOAT_EQ(test.World().Time().deltaTime, 0.06f) << "game time stays in step with physics";
}

// Journals its calls next to the components' hooks.
class JournalSystem final : public engine::WorldSystem {
public:
    void BeginFrame(engine::World&) override { testing_support::HookRecorder::Journal().push_back("system.Begin"); }
    void Simulate(engine::World&, float) override { testing_support::HookRecorder::Journal().push_back("system.Step"); }
    void EndFrame(engine::World&) override { testing_support::HookRecorder::Journal().push_back("system.End"); }
};

TEST(FrameLoop, SystemsRunAroundTheHooksAndCanBeFound) {
    testing_support::TestWorld test;
    JournalSystem system;
    test.World().AddSystem(system);
    EXPECT_EQ(test.World().FindSystem<JournalSystem>(), &system);
    EXPECT_EQ(test.World().FindSystem<StepCounter>(), nullptr);

    auto& recorder = test.World().CreateObject("Item").AddComponent<testing_support::HookRecorder>();
    // The object asks for its own destruction during the frame walk, which places Disable and
    // Destroy after Frame but still before the system's EndFrame.
    recorder.onFrame = [](testing_support::HookRecorder& self) { self.GetWorld().Destroy(self.Object()); };
    testing_support::TakeJournal();
    // 0.04 s makes exactly two physics steps, enough to show that components step before the
    // system in each one.
    test.Step(1, 0.04f);
    EXPECT_THAT(
        testing_support::TakeJournal(),
        testing::ElementsAre("system.Begin", "Item.FirstFrame", "Item.PhysicsStep", "system.Step", "Item.PhysicsStep",
                             "system.Step", "Item.Frame", "Item.Disable", "Item.Destroy", "system.End"));
    // Locals die in reverse order, so system goes before the world; it is taken out while both
    // exist.
    test.World().RemoveSystem(system);
}

}  // namespace
