/*
 * Tests the placement maths of transforms: parent and child spaces, reparenting, turning about
 * local axes or a point, and the quaternion functions beneath them. Positions are compared by
 * component within a small tolerance, rotations mostly by the angle in degrees between them.
 * Expected values come from angles that can be worked out by hand, except in the long-run test,
 * which computes its own in double precision.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, ChildrenFollowTheirParentsPlacement) {
    testing_support::TestWorld test;
    engine::GameObject& parent = test.World().CreateObject("Plate");
    engine::GameObject& child = parent.CreateChild("Item");
    parent.GetTransform().SetPosition({1, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler({0, 90, 0}));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // 90 degrees about y takes +z to +x; scale 2 doubles the offset.
    ExpectNear(child.GetTransform().Position(), {3, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});

    // Setting a world position has to be turned back into the parent's space: the offset from the
    // parent is (0, 4, 0), the turn about y leaves it alone, and dividing by scale 2 gives (0, 2,
    // 0).
    child.GetTransform().SetPosition({1, 4, 0});
    ExpectNear(child.GetTransform().Position(), {1, 4, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 2, 0});
}

TEST(Transform, ParentingAndDetachingKeepWorldPlacement) {
    testing_support::TestWorld test;
    engine::GameObject& plate = test.World().CreateObject("Plate");
    engine::GameObject& item = test.World().CreateObject("Item");
    plate.GetTransform().SetPosition({0, 1, 0});
    plate.GetTransform().SetRotation(Quaternion::Euler({0, 45, 0}));
    item.GetTransform().SetPosition({2, 1, 0});
    item.GetTransform().SetRotation(Quaternion::Euler({10, 0, 0}));

    item.SetParent(&plate);
    ExpectNear(item.GetTransform().Position(), {2, 1, 0});
    EXPECT_NEAR(engine::Angle(item.GetTransform().Rotation(), Quaternion::Euler({10, 0, 0})), 0.0f, 1e-3f);

    // A quarter turn about y takes +x to -z, so the item at (2, 1, 0) lands at (0, 1, -2) through
    // its parent's movement alone.
    plate.GetTransform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);  // the item rides along
    ExpectNear(item.GetTransform().Position(), {0, 1, -2});

    item.SetParent(nullptr);
    ExpectNear(item.GetTransform().Position(), {0, 1, -2});
    EXPECT_EQ(item.Parent(), nullptr);
    // After detaching, the item is found by its bare name again, so it is back among the world's
    // root objects.
    EXPECT_EQ(test.World().Find("Item"), &item);
}

TEST(Transform, RotateTurnsAboutLocalAxesAndRotateAroundKeepsDistanceAndHeight) {
    testing_support::TestWorld test;
    engine::Transform& spinner = test.World().CreateObject("Spinner").GetTransform();
    spinner.SetRotation(Quaternion::Euler({0, 90, 0}));
    spinner.Rotate({90, 0, 0});
    // Local x now points along world -z, so pitching about it swings local forward (+z) onto world -y... after yaw.
    ExpectNear(spinner.Rotation() * Vector3{0, 0, 1}, {0, -1, 0});

    engine::Transform& orbiter = test.World().CreateObject("Orbiter").GetTransform();
    orbiter.SetPosition({3, 2, 0});
    // Seven turns of 50 degrees make 350, so the orbiter does not end where it began. It starts at
    // (2, 2, 0) from the centre, which gives the horizontal radius of 2 and the height of 2
    // checked below.
    for (int i = 0; i < 7; ++i) {
        orbiter.RotateAround({1, 0, 0}, {0, 1, 0}, 50);
    }
    const Vector3 offset = orbiter.Position() - Vector3{1, 0, 0};
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 2.0f, 1e-4f);
    EXPECT_NEAR(orbiter.Position().y, 2.0f, 1e-4f);
}

TEST(Transform, ATurnRepeatedEveryStepStaysARotationAndAddsUp) {
    testing_support::TestWorld test;
    engine::Transform& coin = test.World().CreateObject("Coin").GetTransform();
    const Vector3 perStep{0.0f, 1.2f, 4.4f};
    const Quaternion turn = Quaternion::Euler(perStep);
    constexpr int kSteps = 100000;  // a coin's spin over half an hour
    for (int i = 0; i < kSteps; ++i) {
        coin.RotateBy(turn);
    }
    const Quaternion q = coin.Rotation();
    // A rotation needs a quaternion of length one. Rounding in each product would let the length
    // drift over so many steps unless it is held there.
    EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-6f);
    // The same turn built once as a whole (in double, from the float turn the steps used): about the
    // turn's axis, steps times its angle.
    const double sine = std::sqrt(double{turn.x} * turn.x + double{turn.y} * turn.y + double{turn.z} * turn.z);
    // A quaternion stores the cosine and sine of half its angle, so atan2 gives the half angle of
    // one step. Multiplied by the steps, it is reduced by whole turns of two pi, which changes
    // neither sine nor cosine.
    const double half = std::fmod(std::atan2(sine, double{turn.w}) * kSteps, 2.0 * 3.141592653589793);
    // Dividing by the sine leaves the unit axis. The sine is not zero here because the step is a
    // real turn.
    const auto part = [&](float axis) { return static_cast<float>(axis / sine * std::sin(half)); };
    const Quaternion expected{static_cast<float>(std::cos(half)), part(turn.x), part(turn.y), part(turn.z)};
    EXPECT_LT(engine::Angle(q, expected), 1.0f) << "degrees off after " << kSteps << " steps";
}

TEST(Transform, EulerAnglesRoundTrip) {
    // The rotations are compared and not the angles, since different Euler triples can describe
    // the same rotation.
    for (const Vector3 angles : {Vector3{10, 20, 30}, Vector3{-45, 170, 5}, Vector3{0, -90, 60}}) {
        const Quaternion q = Quaternion::Euler(angles);
        EXPECT_NEAR(engine::Angle(Quaternion::Euler(q.EulerAngles()), q), 0.0f, 1e-2f);
    }
}

TEST(Transform, SlerpTakesTheShortArcAndStopsAtItsEnds) {
    const Quaternion from = Quaternion::Euler({0, 10, 0});
    const Quaternion to = Quaternion::Euler({0, 100, 0});
    // Halfway between 10 and 100 degrees is 55.
    EXPECT_NEAR(engine::Angle(engine::Slerp(from, to, 0.5f), Quaternion::Euler({0, 55, 0})), 0.0f, 1e-2f);
    // A blend factor above one must stop at the target and not turn past it.
    EXPECT_NEAR(engine::Angle(engine::Slerp(from, to, 2.0f), to), 0.0f, 1e-2f);
    // The same target written as -q must not send the blend the long way round.
    const Quaternion negated{-to.w, -to.x, -to.y, -to.z};
    EXPECT_NEAR(engine::Angle(engine::Slerp(from, negated, 0.5f), Quaternion::Euler({0, 55, 0})), 0.0f, 1e-2f);
    // Equal ends have no angle between them, where the usual formula would divide by the sine of
    // zero.
    EXPECT_NEAR(engine::Angle(engine::Slerp(from, from, 0.3f), from), 0.0f, 1e-3f);
}

}  // namespace
