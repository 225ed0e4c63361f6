/*
 * Steps a test world frame by frame and checks where objects, lights, particles and the camera
 * view stand at exact moments. The parameterised tests run at game speeds 1 and 2 and expect the
 * same numbers from both, because Frames counts in game time. Most of them build an object
 * dormant, fill in its components' fields and only then activate it, so the first hooks see the
 * final set-up. The screenshot tests use a fixture of their own, which feeds key presses through
 * an input system and reads either the log or a recording capture service.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/effects/CameraShake.h"
#include "game/effects/ConstantMotion.h"
#include "game/effects/LightDisabler.h"
#include "game/effects/MoveTo.h"
#include "game/effects/OccasionalParticleSystem.h"
#include "game/effects/RotateAround.h"
#include "game/effects/Screenshotter.h"
#include "game/effects/ShakeCamera.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenCapture.h"
#include "tests/game/effects/EffectsFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A power of two, so the frame time, its half at speed 2 and sums over many frames are exact
// floats. That is what lets tests name the very frame on which something ends: 48 frames are
// exactly 1.5 s.
constexpr float kFrame = 1.0f / 32.0f;
constexpr float kStep = engine::FrameTime::kPhysicsStep;

// The tolerance applies to each axis separately, not to the distance between the two points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SceneMotion : public effects_test::AtGameSpeed {};

// SpeedName cuts the speed to a whole number, giving Speed1 and Speed2. Adding 1.5 would produce
// Speed1 a second time, and GoogleTest requires unique names within an instantiation.
INSTANTIATE_TEST_SUITE_P(GameSpeeds, SceneMotion, ::testing::Values(1.0f, 2.0f), effects_test::SpeedName);

// Speeds are per second of game time, so after one second the position equals the speed vector and
// the turn equals speedY in degrees. The rotation is compared by the angle left between the two
// quaternions.
TEST_P(SceneMotion, MoveAndRotateFollowGameTime) {
    GameObject& cloud = Dormant("Cloud");
    auto& move = cloud.AddComponent<game::Move>();
    move.speedX = 1;
    move.speedY = -2;
    move.speedZ = 0.5f;
    GameObject& fan = Dormant("Fan");
    fan.AddComponent<game::Rotate>().speedY = 45;
    cloud.SetActive(true);
    fan.SetActive(true);

    Frames(50, kStep);  // one second of game time
    ExpectNear(cloud.GetTransform().Position(), {1, -2, 0.5f});
    EXPECT_NEAR(engine::Angle(fan.GetTransform().Rotation(), engine::Quaternion::Euler({0, 45, 0})), 0.0f, 0.05f);
}

TEST_P(SceneMotion, MoveToTravelsToTheTargetFollowingItAndRepeatsFromTheSameStart) {
    GameObject& target = test.World().CreateObject("Oven");
    target.GetTransform().SetPosition({3, 0, 0});
    GameObject& item = Dormant("Plate");
    auto& moveTo = item.AddComponent<game::MoveTo>();
    moveTo.target = &target;
    // Disabled before the object is activated, so activation alone must not start the trip.
    moveTo.SetEnabled(false);
    item.SetActive(true);
    Frames(5, kFrame);
    EXPECT_EQ(item.GetTransform().Position(), (Vector3{0, 0, 0})) << "nothing until enabled";

    moveTo.SetEnabled(true);
    // Each frame shows the time before it: frame 25 shows 0.75 s.
    Frames(25, kFrame);
    // 24 frames of 1/32 s have been shown, 0.75 s of a 1.5 s trip, so the item is halfway to x =
    // 3.
    ExpectNear(item.GetTransform().Position(), {1.5f, 0, 0});
    Frames(23, kFrame);
    EXPECT_TRUE(moveTo.Enabled()) << "1.5 s are reached at the end of frame 48";
    // Frame 49 is the first to show the full 1.5 s; it puts the item exactly on the target and
    // switches the component off.
    Frames(1, kFrame);
    EXPECT_EQ(item.GetTransform().Position(), (Vector3{3, 0, 0}));
    EXPECT_FALSE(moveTo.Enabled());

    moveTo.SetEnabled(true);
    Frames(1, kFrame);
    EXPECT_EQ(item.GetTransform().Position(), (Vector3{0, 0, 0})) << "the second trip starts where the first did";
    // The target moves after the trip has begun. 24 frames later the item is halfway between its
    // old start and the new place, (0, 0, 3), which shows the target is read during the trip and
    // not just at its start.
    target.GetTransform().SetPosition({0, 0, 6});
    Frames(24, kFrame);
    ExpectNear(item.GetTransform().Position(), {0, 0, 3});
}

// Mover and shake sit on one object: the mover writes the transform while the shake only changes
// the camera's view offset. Were the shake to write the transform too, the two would disturb each
// other and the position check in the loop would fail.
TEST_P(SceneMotion, AnExplosionShakesTheViewAWhileAndLeavesTheCameraWhereItsMoverPutsIt) {
    GameObject& close = test.World().CreateObject("CameraClose");
    close.GetTransform().SetPosition({0, 0, 3});
    GameObject& eye = Dormant("Camera");
    auto& camera = eye.AddComponent<render::Camera>();
    auto& moveTo = eye.AddComponent<game::MoveTo>();
    moveTo.target = &close;
    auto& shake = eye.AddComponent<game::CameraShake>();
    // A quarter of a second is 8 frames, so the loop below watches the 7 shaking frames and the
    // one after it must find the view still.
    shake.duration = 0.25f;
    shake.amplitude = 0.04f;
    eye.SetActive(true);

    // Each burst is a new object whose strength is set before activation, since the component acts
    // on its own once active.
    const auto explode = [this](float strength) {
        GameObject& burst = Dormant("Burst");
        burst.AddComponent<game::ShakeCamera>().strength = strength;
        burst.SetActive(true);
    };
    explode(1.0f);
    std::vector<Vector3> offsets;
    for (int frame = 1; frame <= 7; ++frame) {
        Frames(1, kFrame);
        // The mover alone places the object: 1.5 s from 0 to 3 is 2 units a second, a frame behind.
        ExpectNear(eye.GetTransform().Position(), {0, 0, 2.0f * kFrame * static_cast<float>(frame - 1)});
        offsets.push_back(camera.ViewOffset());
        // Each of the two screen axes may reach the amplitude, so the longest possible offset is
        // the diagonal, 0.04 times the square root of 2. The small extra allows for rounding.
        EXPECT_LE(camera.ViewOffset().Length(), 0.04f * std::sqrt(2.0f) + 1e-6f);
        EXPECT_NEAR(camera.ViewOffset().z, 0.0f, 1e-6f) << "across the screen, not into it";
    }
    EXPECT_GT(offsets.front().Length(), 0.02f) << "the first frame already shakes";
    EXPECT_LT(offsets.back().Length(), offsets.front().Length()) << "and it dies away";
    Frames(1, kFrame);  // a quarter of a second has passed
    EXPECT_EQ(camera.ViewOffset(), Vector3{});

    explode(0.1f);
    Frames(1, kFrame);
    EXPECT_GT(camera.ViewOffset().Length(), 0.0f) << "a weak burst shakes a still view";
    EXPECT_LE(camera.ViewOffset().Length(), 0.004f * std::sqrt(2.0f));
    explode(0.05f);
    // Strength fades with the square of the time left. One frame of 1/32 s is an eighth of the
    // duration, so 0.1 has dropped to 0.1 * 0.875 * 0.875, about 0.077, which still beats the new
    // 0.05.
    EXPECT_NEAR(shake.Strength(), 0.1f * (1.0f - kFrame / 0.25f) * (1.0f - kFrame / 0.25f), 1e-6f)
        << "but not a stronger shake going on";
    Frames(8, kFrame);
    EXPECT_EQ(shake.Strength(), 0.0f);
    ExpectNear(camera.ViewPosition(), eye.GetTransform().Position());

    // The pattern is fixed: the next burst of the same strength shakes the view the same way.
    explode(1.0f);
    Frames(1, kFrame);
    ExpectNear(camera.ViewOffset(), offsets.front(), 1e-6f);
    shake.SetEnabled(false);
    EXPECT_EQ(camera.ViewOffset(), Vector3{}) << "switched off, the view is still at once";
    // With the 18 frames before them, these carry the mover well past its 49th frame, so it has
    // arrived exactly despite all the shaking.
    Frames(60, kFrame);
    EXPECT_EQ(eye.GetTransform().Position(), (Vector3{0, 0, 3}));
}

// The rider starts 2 units from the centre on the x axis and 2 units up. At 90 degrees a second,
// 32 frames turn it a quarter circle, which brings x back to the centre's 1. The sign of z is left
// unchecked, so the test does not fix the direction of the turn.
TEST_P(SceneMotion, RotateAroundKeepsDistanceAndHeightAndTurnsTheObject) {
    GameObject& centre = test.World().CreateObject("Turntable");
    centre.GetTransform().SetPosition({1, 0, 0});
    GameObject& rider = Dormant("Rider");
    rider.GetTransform().SetPosition({3, 2, 0});
    auto& orbit = rider.AddComponent<game::RotateAround>();
    orbit.speed = 90;
    orbit.target = &centre;
    rider.SetActive(true);

    Frames(32, kFrame);  // a quarter turn
    const Vector3 position = rider.GetTransform().Position();
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR((Vector3{position.x - 1, 0, position.z}).Length(), 2.0f, 1e-4f);
    EXPECT_NEAR(position.x, 1.0f, 1e-3f) << "a quarter turn from the +x side";
    EXPECT_NEAR(engine::Angle(rider.GetTransform().Rotation(), engine::Quaternion::Identity()), 90.0f, 0.05f);
}

// Relies on the component's default duration: the light still shines after one frame of 0.05 s and
// is off after the second.
TEST_P(SceneMotion, LightDisablerSwitchesTheLightOffAfterItsDuration) {
    GameObject& flash = Dormant("Spark");
    auto& light = flash.AddComponent<render::Light>();
    auto& disabler = flash.AddComponent<game::LightDisabler>();
    flash.SetActive(true);

    Frames(1, 0.05f);
    EXPECT_TRUE(light.IsShining());
    Frames(1, 0.05f);
    EXPECT_FALSE(light.IsShining());
    EXPECT_FALSE(disabler.Enabled());
}

TEST_P(SceneMotion, OccasionalParticlesWaitTheirStartThenBurstAfterEachRandomDelay) {
    // Scripted draws, used in order as delays. With the 2 s start the bursts fall at 3 s and 6 s;
    // the third delay keeps the next one beyond the 6.2 s this test runs.
    test.Random().Float(1.0f).Float(3.0f).Float(2.0f);
    GameObject& toaster = Dormant("Toaster");
    auto& particles = toaster.AddComponent<render::ParticleSystem>();
    // No steady emission and a lifetime longer than the test, so the particle count equals the
    // number of bursts so far.
    particles.burstCount = 1;
    particles.emissionRate = 0;
    particles.lifetime = 100;
    toaster.AddComponent<game::OccasionalParticleSystem>().start = 2;
    toaster.SetActive(true);

    // One burst is one particle; the delays are the minimum 1 s, then 3 s.
    Frames(150, kStep);
    EXPECT_EQ(particles.Particles().size(), 0u) << "no burst in the first 3 s";
    // A few steps past the due time, so that rounding in the summed steps cannot decide the
    // result.
    Frames(5, kStep);
    EXPECT_EQ(particles.Particles().size(), 1u);
    Frames(145, kStep);
    EXPECT_EQ(particles.Particles().size(), 1u) << "the next burst is 3 s after the first";
    Frames(10, kStep);
    EXPECT_EQ(particles.Particles().size(), 2u);
}

TEST(OccasionalParticles, WithoutAParticleSystemItDisablesItselfQuietly) {
    testing_support::TestWorld test;
    test.Random().Float(1.5f);
    auto& occasional = test.World().CreateObject("Empty").AddComponent<game::OccasionalParticleSystem>();
    test.Step(3);
    EXPECT_FALSE(occasional.Enabled());
    EXPECT_TRUE(test.Log().Lines().empty());
}

// Keeps the file name and scale of each capture in order, so a test can check what was asked for
// without an image being made.
class RecordingCapture final : public render::ScreenCapture {
public:
    void Capture(const std::string& fileName, int upsize) override { captures.emplace_back(fileName, upsize); }
    std::vector<std::pair<std::string, int>> captures;
};

class ScreenshotterTest : public ::testing::Test {
protected:
    void SetUp() override {
        test.World().AddSystem(input);
        test.World().CreateObject("Tools").AddComponent<game::Screenshotter>();
    }
    void TearDown() override { test.World().RemoveSystem(input); }

    // Declared before the world, so it is destroyed after it; TearDown has by then taken it out of
    // the world.
    input::InputSystem input;
    testing_support::TestWorld test;
};

TEST_F(ScreenshotterTest, SpaceCapturesIntoAFileNamedByTheLocalTicks) {
    // Ticks are 100 ns, so 36,000,000,000 of them are 3600 s. The expected file name is the
    // clock's 638000000000000000 plus this offset.
    test.Clock().SetLocalOffset(36'000'000'000);  // an hour ahead of UTC
    test.Step(1);
    input.PressKey("escape");
    test.Step(1);
    EXPECT_TRUE(test.Log().Lines().empty()) << "only space captures";

    input.PressKey("space");
    // Two frames after a single press, yet one line is expected: a press captures once, not on
    // each frame that follows.
    test.Step(2);
    EXPECT_THAT(test.Log().Lines(),
                testing::ElementsAre(testing::HasSubstr("Screen capture \"638000036000000000.png\" at 6x")));
}

TEST_F(ScreenshotterTest, CapturesGoThroughTheInstalledCaptureService) {
    RecordingCapture recorder;
    // While this is in scope captures go to the recorder, and the empty log below shows that the
    // logging default was not used as well.
    render::ScopedScreenCapture installed(recorder);
    input.PressKey("space");
    test.Step(1);
    EXPECT_THAT(recorder.captures, testing::ElementsAre(std::pair<std::string, int>("638000000000000000.png", 6)));
    EXPECT_TRUE(test.Log().Lines().empty());
}

}  // namespace
