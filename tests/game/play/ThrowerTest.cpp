#include <gtest/gtest.h>

#include <cmath>

#include "game/play/FireManager.h"
#include "game/play/GameMaster.h"
#include "game/play/Microwaveable.h"
#include "game/play/Thrower.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "tests/game/play/OvenWorld.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using play_testing::ExpectNear;

// The two rotations differ on purpose: queued in this order, the first goes to the copy and the
// second to its body, so a test can tell which one the ball ends up with.
const Quaternion kDropped = Quaternion::Euler({0.0f, 90.0f, 0.0f});
const Quaternion kSpun = Quaternion::Euler({30.0f, 0.0f, 45.0f});

/// The thrower at the oven's mouth with a ball for item 0 and an empty slot for item 1, the play
/// controller, a fire tally and one button in the middle of the screen.
class ThrowerTest : public play_testing::OvenWorld {
protected:
    // The Ball template is added before the scene whose objectsToThrow names it. Gravity is off so
    // that a thrown ball's velocity comes from the throw alone.
    void SetUp() override {
        test.AddTemplate("Ball", R"({ "object": { "name": "Ball", "tag": "Microwaveable", "components": [
            { "type": "RigidBody", "fields": { "useGravity": false } },
            { "type": "SphereCollider", "fields": { "radius": 0.25 } },
            { "type": "Microwaveable", "enabled": false } ] } })");
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
            { "name": "Master", "components": [ { "type": "GameMaster", "fields": {
                "flowchart": "Flowchart", "capacityText": "Capacity" } } ] },
            { "name": "Capacity", "components": [ { "type": "Text" } ] },
            { "name": "Fire", "components": [ { "type": "FireManager" } ] },
            { "name": "Thrower", "position": [1, 2, -3], "components": [ { "type": "AudioSource" },
                { "type": "Thrower", "fields": { "objectsToThrow": ["Ball", null], "throwSound": "throw",
                  "gameMaster": "Master", "fireManager": "Fire" } } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
                { "name": "Start", "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "RectTransform" } ] } ] }
        ] })");
        Step();
    }

    // Press and release get a step of their own so that the thrower meets them in separate frames;
    // the throw has happened by the time this returns.
    void Swipe(Vector3 from, Vector3 to) {
        input.PressPointer(from);
        Step();
        input.ReleasePointer(to);
        Step();
    }

    /// After the frame that threw, the next physics step pushes the copy with the throw's force.
    Vector3 ForceOnThrownBall() {
        Step();
        // Velocity gained from rest in one step, divided by the step's length, is the
        // acceleration. That equals the force only for a mass of 1, so giving the template another
        // mass would break the expected values.
        return Find("Ball").GetComponent<physics::RigidBody>()->Velocity() / kStep;
    }

    int ThrowSounds() { return static_cast<int>(On<audio::AudioSource>("Thrower").PlayCount()); }
    std::string CapacityLabel() { return On<ui::Text>("Capacity").text; }

    // Centre of a 1080 by 1920 screen; swipes meant to throw must start and end away from it.
    static constexpr Vector3 kButton{540.0f, 960.0f, 0.0f};
};

// Positions are in pixels of a screen of the given width and height, while the expected force
// depends only on the fraction of the screen covered.
struct SwipeCase {
    const char* what;
    int width;
    int height;
    Vector3 from;
    Vector3 to;
    Vector3 force;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.what; }

class SwipeForce : public ThrowerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeForce, TheSwipeAsAFractionOfTheScreenSetsTheForce) {
    const SwipeCase& c = GetParam();
    // Set before the swipe, because the swipe is measured against this size.
    input.SetScreenSize(c.width, c.height);
    Random().Orientation(kDropped).Orientation(kSpun);
    Swipe(c.from, c.to);

    engine::GameObject& ball = Find("Ball");
    // Half a unit up and half a unit forward of the thrower at (1, 2, -3). Checked before
    // ForceOnThrownBall, whose physics step moves the ball.
    ExpectNear(ball.GetTransform().Position(), {1.0f, 2.5f, -2.5f}, 1e-5f);
    EXPECT_EQ(ball.GetComponent<game::Microwaveable>()->fireManager.Get(), &On<game::FireManager>("Fire"));
    EXPECT_EQ(ThrowSounds(), 1);
    ExpectNear(ForceOnThrownBall(), c.force, 0.05f);
    // The body's own fresh orientation replaces the copy's.
    EXPECT_LT(engine::Angle(ball.GetTransform().Rotation(), kSpun), 0.01f);
    EXPECT_TRUE(Random().Exhausted());
}

INSTANTIATE_TEST_SUITE_P(
    Throws, SwipeForce,
    ::testing::Values(
        SwipeCase{"half the width to the right", 1080, 1920, {100, 700, 0}, {640, 700, 0}, {1500, 0, 1500}},
        SwipeCase{"a quarter of the height up", 1080, 1920, {500, 100, 0}, {500, 580, 0}, {0, 750, 750}},
        SwipeCase{"down and left", 1080, 1920, {600, 900, 0}, {330, 420, 0}, {-750, -750, 3000.0f * std::sqrt(0.125f)}},
        SwipeCase{"half the width on a landscape screen", 1920, 1080, {100, 200, 0}, {1060, 200, 0}, {1500, 0, 1500}},
        SwipeCase{"a tap drops the item", 1080, 1920, {100, 700, 0}, {100, 700, 0}, {0, 0, 0}}));

// If the second press replaced the start, the release at the same point would be a tap with no
// force. The expected 1500 is the 540 pixels from the first press over a width of 1080.
TEST_F(ThrowerTest, ASecondPressDuringASwipeKeepsItsStart) {
    Random().Orientation(kDropped).Orientation(kSpun);
    input.PressPointer({100, 700, 0});
    Step();
    input.PressPointer({640, 700, 0});
    Step();
    input.ReleasePointer({640, 700, 0});
    Step();
    ExpectNear(ForceOnThrownBall(), {1500, 0, 1500}, 0.05f);
}

TEST_F(ThrowerTest, ASwipeThatMeetsTheUserInterfaceIsCancelledAndThrowsNothing) {
    const std::string before = CapacityLabel();
    Swipe({100, 100, 0}, kButton);
    EXPECT_EQ(CountRoots("Ball"), 0);

    // Pressed on the button and released outside: no swipe was ever started.
    Swipe(kButton, {100, 100, 0});
    EXPECT_EQ(CountRoots("Ball"), 0);
    EXPECT_EQ(ThrowSounds(), 0);
    EXPECT_EQ(CapacityLabel(), before);

    // Queued only now, as the two cancelled swipes must not draw an orientation. This last swipe
    // shows that a cancelled one does not block the next.
    Random().Orientation(kDropped).Orientation(kSpun);
    Swipe({100, 100, 0}, {300, 100, 0});
    EXPECT_EQ(CountRoots("Ball"), 1);
    EXPECT_NE(CapacityLabel(), before);
}

TEST_F(ThrowerTest, SwitchingTheThrowerOffForgetsTheSwipe) {
    input.PressPointer({100, 100, 0});
    Step();
    // Without this check the test would also pass if the press had never started a swipe.
    EXPECT_TRUE(On<game::Thrower>("Thrower").IsSwiping());
    Find("Thrower").SetActive(false);
    Step();
    Find("Thrower").SetActive(true);
    input.ReleasePointer({300, 100, 0});
    Step();
    EXPECT_EQ(CountRoots("Ball"), 0);
}

TEST_F(ThrowerTest, ARefusedThrowCreatesNothingAndIsSilent) {
    // Three free throws of item 0, then one the empty purse refuses.
    for (int i = 0; i < 3; ++i) {
        Random().Orientation(kDropped).Orientation(kSpun);
        On<game::Thrower>("Thrower").ThrowObject({0, 0, 0}, {0, 0, 0});
    }
    // No orientations are queued for this throw, because a refused one makes no copy to turn.
    On<game::Thrower>("Thrower").ThrowObject({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(CountRoots("Ball"), 3);
    EXPECT_EQ(ThrowSounds(), 3);
}

TEST_F(ThrowerTest, AnEmptySlotCountsThePaidThrowAndSoundsButCreatesNothing) {
    const std::string before = CapacityLabel();
    // Index 1 is the null entry of objectsToThrow. The changed label below shows that the throw
    // was still counted.
    On<game::GameMaster>("Master").SetThrowObjectIndex(1);
    Swipe({100, 100, 0}, {300, 100, 0});
    EXPECT_EQ(CountRoots("Ball"), 0);
    EXPECT_EQ(ThrowSounds(), 1);
    EXPECT_NE(CapacityLabel(), before);
}

}  // namespace
