/*
 * Builds bodies and colliders in a small world, advances it by whole physics steps, then checks
 * the poses and velocities that come back through the transforms and body components. Forces,
 * flags, parents and poses are changed between steps, and the following steps have to pick them
 * up. The expected numbers rest on a step of 0.02 seconds and on fixture balls with a radius of
 * 0.25. The determinism test builds its own world for each run instead of using the fixture, so
 * the second run inherits nothing from the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using testing_support::PhysicsTest;

// Compares axis by axis, not by distance. A tolerance of 0 demands exact equality, which the tests
// use for poses that must not move at all.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PhysicsTest, AFallingBodyLandsAndWritesItsPoseBack) {
    Floor();
    engine::GameObject& ball = Ball("Ball", {1.0f, 2.0f, -1.0f});
    Step(1);
    EXPECT_LT(ball.GetTransform().Position().y, 2.0f);
    EXPECT_LT(ball.GetComponent<physics::RigidBody>()->Velocity().y, 0.0f);

    Step(150);
    ExpectNear(ball.GetTransform().Position(), {1.0f, 0.25f, -1.0f}, 0.02f);
    ExpectNear(ball.GetComponent<physics::RigidBody>()->Velocity(), {}, 0.05f);
}

TEST_F(PhysicsTest, AChildBodyWritesItsWorldPoseThroughItsParent) {
    Floor();
    engine::GameObject& holder = World().CreateObject("Holder");
    holder.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    holder.GetTransform().SetLocalRotation(Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    holder.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    engine::GameObject& ball = World().CreateObject("Ball", &holder);
    // Scale comes first, then the turn, then the move: (0.5, 0.5, 0) doubles to (1, 1, 0), the 90
    // degree yaw makes it (0, 1, -1), and the holder's position adds (3, 1, 0).
    ball.GetTransform().SetLocalPosition({0.5f, 0.5f, 0.0f});  // world (3, 2, -1)
    ball.AddComponent<physics::RigidBody>();
    ball.AddComponent<physics::SphereCollider>().radius = 0.125f;  // 0.25 at the holder's scale

    Step(150);
    // The write-back has to undo the holder's position, turn and scale; a world pose stored as the
    // local one would land elsewhere.
    ExpectNear(ball.GetTransform().Position(), {3.0f, 0.25f, -1.0f}, 0.02f);
    EXPECT_EQ(ball.Parent(), &holder);
}

struct ForceCase {
    float mass;
    Vector3 force;
};

class ForceMode : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceMode, OneStepOfForceAddsForceTimesStepOverMass) {
    const ForceCase& c = GetParam();
    engine::GameObject& item = Ball("Item", {0.0f, 5.0f, 0.0f});
    auto& body = *item.GetComponent<physics::RigidBody>();
    body.mass = c.mass;
    body.useGravity = false;
    body.AddForce(c.force);
    Step(1);
    // The speed gained is force * 0.02 / mass: 1500 at mass 2.5 gives 12, and 750 at mass 0.5
    // gives 30. Gravity is off so that it adds nothing.
    ExpectNear(body.Velocity(), c.force * (0.02f / c.mass), 1e-4f);

    // The force acted over that step only.
    Step(5);
    ExpectNear(body.Velocity(), c.force * (0.02f / c.mass), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Throws, ForceMode,
                         ::testing::Values(ForceCase{1.0f, {1500.0f, 0.0f, 1500.0f}},
                                           ForceCase{2.5f, {1500.0f, 0.0f, 1500.0f}},
                                           ForceCase{0.5f, {0.0f, 750.0f, 750.0f}},
                                           ForceCase{1.0f, {-300.0f, -200.0f, 400.0f}}));

TEST_F(PhysicsTest, ForcesAddedBeforeOneStepAddUpAndKinematicBodiesIgnoreForcesAndVelocities) {
    engine::GameObject& item = Ball("Item", {0.0f, 5.0f, 0.0f});
    auto& body = *item.GetComponent<physics::RigidBody>();
    body.useGravity = false;
    body.AddForce({100.0f, 0.0f, 0.0f});
    body.AddForce({50.0f, 0.0f, 0.0f});
    engine::GameObject& plate = Ball("Plate", {5.0f, 5.0f, 0.0f});
    auto& kinematic = *plate.GetComponent<physics::RigidBody>();
    kinematic.isKinematic = true;
    kinematic.AddForce({100.0f, 0.0f, 0.0f});
    kinematic.SetVelocity({1.0f, 0.0f, 0.0f});
    // The two forces give (100 + 50) * 0.02 = 3 at mass 1. Three steps also show that the sum is
    // spent once, since applying it in each of them would give 9.
    Step(3);
    ExpectNear(body.Velocity(), {3.0f, 0.0f, 0.0f}, 1e-4f);
    ExpectNear(plate.GetTransform().Position(), {5.0f, 5.0f, 0.0f}, 0.0f);
    EXPECT_EQ(kinematic.Velocity(), (Vector3{}));
}

TEST_F(PhysicsTest, GravityOffAndDragFollowTheirFields) {
    engine::GameObject& item = Ball("Item", {0.0f, 5.0f, 0.0f});
    auto& body = *item.GetComponent<physics::RigidBody>();
    body.useGravity = false;
    body.drag = 1.0f;
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    Step(1);
    // One step at drag 1 keeps 1 / (1 + 0.02) of the speed.
    EXPECT_NEAR(body.Velocity().x, 10.0f / 1.02f, 1e-3f);
    EXPECT_EQ(body.Velocity().y, 0.0f);

    body.useGravity = true;
    body.drag = 0.0f;
    Step(1);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, SetRotationTurnsTheBodyFromTheNextStep) {
    engine::GameObject& item = World().CreateObject("Item");
    auto& body = item.AddComponent<physics::RigidBody>();
    item.AddComponent<physics::BoxCollider>();
    body.useGravity = false;
    Step(1);
    const Quaternion turned = Quaternion::Euler({0.0f, 0.0f, 45.0f});
    body.SetRotation(turned);
    Step(1);
    EXPECT_LT(engine::Angle(item.GetTransform().Rotation(), turned), 0.01f);
}

TEST_F(PhysicsTest, AKinematicBodyMovedByTheGameIsThereForTheNextStep) {
    // A kinematic paddle placed under a falling ball during the physics-step hooks stops it there.
    engine::GameObject& paddle = World().CreateObject("Paddle");
    auto& body = paddle.AddComponent<physics::RigidBody>();
    body.isKinematic = true;
    // At y = 0.5 the paddle's top is at 0.6, so the ball comes to rest at 0.6 + 0.25 = 0.85. The
    // ball starts with its lowest point at 0.75, which leaves room for the paddle to appear
    // beneath it.
    paddle.AddComponent<physics::BoxCollider>().size = {2.0f, 0.2f, 2.0f};
    paddle.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    engine::GameObject& ball = Ball("Ball", {0.0f, 1.0f, 0.0f});
    // This step simulates the paddle 10 units away. If the later move did not reach the
    // simulation, the ball would fall past y = 0.85.
    Step(1);
    paddle.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    Step(100);
    ExpectNear(ball.GetTransform().Position(), {0.0f, 0.85f, 0.0f}, 0.02f);
    ExpectNear(paddle.GetTransform().Position(), {0.0f, 0.5f, 0.0f}, 0.0f);
}

TEST_F(PhysicsTest, AKinematicPlateTurnedByItsTransformCarriesABodyParentedToIt) {
    engine::GameObject& plate = World().CreateObject("Plate");
    plate.AddComponent<physics::RigidBody>().isKinematic = true;
    plate.AddComponent<physics::BoxCollider>().size = {4.0f, 0.2f, 4.0f};  // top at y = 0.1
    engine::GameObject& ball = Ball("Ball", {1.0f, 0.35f, 0.0f});
    Step(20);
    ball.SetParent(&plate);

    // A quarter turn in 18 steps of 5 degrees.
    for (int i = 0; i < 18; ++i) {
        plate.GetTransform().Rotate({0.0f, 5.0f, 0.0f});
        Step(1);
    }
    // The yaw carries the ball's offset in x and z from (1, 0) to (0, -1), while its height stays
    // at 0.1 + 0.25.
    ExpectNear(ball.GetTransform().Position(), {0.0f, 0.35f, -1.0f}, 0.03f);

    const Vector3 before = ball.GetTransform().Position();
    ball.SetParent(nullptr);
    ExpectNear(ball.GetTransform().Position(), before, 1e-5f);
    plate.GetTransform().Rotate({0.0f, 90.0f, 0.0f});
    Step(5);
    ExpectNear(ball.GetTransform().Position(), before, 0.03f);
}

TEST_F(PhysicsTest, ParentingABodyKeepsItsWorldPlacement) {
    Floor();
    engine::GameObject& holder = World().CreateObject("Holder");
    holder.GetTransform().SetPosition({2.0f, 0.0f, 2.0f});
    holder.GetTransform().SetLocalRotation(Quaternion::Euler({0.0f, 30.0f, 0.0f}));
    engine::GameObject& ball = Ball("Ball", {0.0f, 0.25f, 0.0f});
    Step(10);
    const Vector3 resting = ball.GetTransform().Position();
    // The holder stands at (2, 0, 2), turned by 30 degrees, so taking the ball's world pose for a
    // local one would shift it by more than two units.
    ball.SetParent(&holder);
    Step(10);
    ExpectNear(ball.GetTransform().Position(), resting, 0.01f);
    ball.SetParent(nullptr);
    Step(10);
    ExpectNear(ball.GetTransform().Position(), resting, 0.01f);
}

TEST_F(PhysicsTest, ABodyThatTurnsKinematicStopsAndOneThatTurnsDynamicFalls) {
    engine::GameObject& ball = Ball("Ball", {0.0f, 5.0f, 0.0f});
    auto& body = *ball.GetComponent<physics::RigidBody>();
    body.isKinematic = true;
    Step(10);
    ExpectNear(ball.GetTransform().Position(), {0.0f, 5.0f, 0.0f}, 0.0f);
    body.isKinematic = false;
    Step(10);
    EXPECT_LT(ball.GetTransform().Position().y, 4.9f);
}

TEST_F(PhysicsTest, ADisabledBodyLeavesItsCollidersStaticAndKeepsItsVelocity) {
    engine::GameObject& ball = Ball("Ball", {0.0f, 5.0f, 0.0f});
    auto& body = *ball.GetComponent<physics::RigidBody>();
    Step(10);
    const float speed = body.Velocity().y;
    const Vector3 held = ball.GetTransform().Position();
    body.SetEnabled(false);
    // It starts straight above the held ball, so it balances on top, with the centres two radii or
    // 0.5 apart, instead of rolling off.
    engine::GameObject& dropped = Ball("Dropped", {0.0f, held.y + 1.0f, 0.0f});
    Step(60);
    ExpectNear(ball.GetTransform().Position(), held, 0.0f);
    // The ball still collides, as a static sphere: the second one rests on it.
    EXPECT_NEAR(dropped.GetTransform().Position().y, held.y + 0.5f, 0.05f);

    body.SetEnabled(true);
    Step(1);
    // Falling is negative, so less means faster. The stored speed is about -1.96 after ten steps;
    // a body restarted from rest would reach about -0.196 here and fail.
    EXPECT_LT(body.Velocity().y, speed);
}

/// Items thrown into a box: every pose, bit for bit.
std::vector<Vector3> ThrowItems() {
    // Declared before the test world and therefore destroyed after it, so the system does not go
    // away while the world still exists.
    physics::PhysicsWorld physics;
    testing_support::TestWorld test;
    test.World().AddSystem(physics);
    engine::GameObject& floor = test.World().CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<physics::BoxCollider>().size = {3.0f, 1.0f, 3.0f};
    std::vector<engine::GameObject*> items;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& item = test.World().CreateObject("Item" + std::to_string(i));
        // The starts climb from y = 0.5 to 4.9 and differ by at most 0.2 in x, so items land on
        // one another. Such a pile makes small differences between two runs grow until they show.
        item.GetTransform().SetPosition({0.1f * static_cast<float>(i % 3), 0.5f + 0.4f * static_cast<float>(i), 0.0f});
        item.GetTransform().SetLocalRotation(Quaternion::Euler({10.0f * static_cast<float>(i), 0.0f, 5.0f}));
        auto& body = item.AddComponent<physics::RigidBody>();
        if (i % 2 == 0) {
            item.AddComponent<physics::BoxCollider>().size = {0.4f, 0.3f, 0.5f};
        } else {
            item.AddComponent<physics::SphereCollider>().radius = 0.2f;
        }
        body.AddForce({30.0f * static_cast<float>(i % 4), 0.0f, -20.0f});
        items.push_back(&item);
    }
    test.Step(200);
    std::vector<Vector3> poses;
    for (const engine::GameObject* item : items) {
        const Quaternion rotation = item->GetTransform().Rotation();
        poses.push_back(item->GetTransform().Position());
        // A Vector3 has no room for the rotation's w, so that is left out. Item i fills entries 2i
        // and 2i + 1, position first; a mismatch at value 7 is the rotation of item 3.
        poses.push_back({rotation.x, rotation.y, rotation.z});
    }
    test.World().RemoveSystem(physics);
    return poses;
}

struct FastBodyCase {
    const char* what;
    bool continuous;
    bool twoParts;  ///< two thin plates off the body's origin, which Bullet builds as a compound
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const FastBodyCase& c, std::ostream* out) { *out << c.what; }

class FastThinBody : public PhysicsTest, public ::testing::WithParamInterface<FastBodyCase> {};

// The wall fills x from 1.95 to 2.05 and the plate starts at 0. At 3 units a step it would stand
// at 0, 3, 6 and so on, never overlapping the wall at the end of a step. Continuous collision has
// to catch the hit in between; without it the plate is expected to pass through.
TEST_P(FastThinBody, IsStoppedByAThinWallOnlyWithContinuousCollision) {
    const FastBodyCase& c = GetParam();
    engine::GameObject& wall = World().CreateObject("Wall");
    wall.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    wall.AddComponent<physics::BoxCollider>().size = {0.1f, 3.0f, 3.0f};
    wall.AddComponent<testing_support::ContactLog>();

    engine::GameObject& plate = World().CreateObject("Plate");
    auto& body = plate.AddComponent<physics::RigidBody>();
    body.useGravity = false;
    body.continuousCollision = c.continuous;
    // Both arms name the type because a bare braced list cannot be an operand of a conditional.
    // The two plates are 0.3 tall, so at -0.2 and 0.2 they leave a gap of 0.1 around the body's
    // origin.
    for (float offset : c.twoParts ? std::initializer_list<float>{-0.2f, 0.2f} : std::initializer_list<float>{0.0f}) {
        engine::GameObject& part = World().CreateObject("Part", &plate);
        part.GetTransform().SetLocalPosition({0.0f, offset, 0.0f});
        part.AddComponent<physics::BoxCollider>().size = {0.05f, 0.3f, 0.3f};
    }
    // Three units a step: 60 times the plate's thickness and 30 times the wall's.
    body.SetVelocity({150.0f, 0.0f, 0.0f});
    Step(10);

    if (!c.continuous) {
        EXPECT_GT(plate.GetTransform().Position().x, 2.05f);
        return;
    }
    EXPECT_LT(plate.GetTransform().Position().x, 1.95f);
    const auto& hits = wall.GetComponent<testing_support::ContactLog>()->collisions;
    ASSERT_FALSE(hits.empty());
    // The hit is reported by the part that met the wall, with the impulse that stopped the plate.
    EXPECT_EQ(hits.front().object->Name(), "Part");
    EXPECT_GT(hits.front().impulse.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Throws, FastThinBody,
                         ::testing::Values(FastBodyCase{"one plate", true, false},
                                           FastBodyCase{"two plates", true, true},
                                           FastBodyCase{"one plate without continuous collision", false, false}));

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveIdenticalPoses) {
    const std::vector<Vector3> first = ThrowItems();
    const std::vector<Vector3> second = ThrowItems();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "value " << i;
    }
}

}  // namespace
