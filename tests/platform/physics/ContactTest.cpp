/*
 * Checks which contact reports reach which objects, in what order and with what impulse and
 * velocity. The logs attached to objects write entries such as "Floor.CollisionEnter Ball",
 * receiver first, into a shared list that TakeContacts returns and empties, so a test can look at
 * one stretch of steps at a time. Tests compare short lists whole; for long ones they filter by
 * substring and check that enters, stays and exits pair up. Logs are added before the steps they
 * should hear.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using engine::Vector3;
using testing::ElementsAre;
using testing_support::ContactLog;
using testing_support::PhysicsTest;
using testing_support::TakeContacts;

// Keeps the entries' order. The match is a plain substring, so "Enter" finds trigger and collision
// reports alike, while "Crate." with its dot finds what Crate received and not what others
// reported about it.
std::vector<std::string> Matching(const std::vector<std::string>& entries, std::string_view part) {
    std::vector<std::string> found;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(found),
                 [&](const std::string& entry) { return entry.find(part) != std::string::npos; });
    return found;
}

/// Every stay follows an enter of its pair and every exit closes one.
void ExpectWellFormed(const std::vector<std::string>& entries) {
    // A key not seen before reads as false, meaning closed. Pairs still open when the list ends
    // are accepted, since a test may stop while objects touch.
    std::map<std::string, bool> open;
    for (const std::string& entry : entries) {
        const auto dot = entry.find('.');
        const auto space = entry.find(' ');
        const std::string report = entry.substr(dot + 1, space - dot - 1);
        const std::string kind = report.starts_with("Trigger") ? "Trigger" : "Collision";
        // "Floor.CollisionEnter Ball" splits at 5 and 20 into the report "CollisionEnter" and the
        // key "Floor Collision Ball". The two sides of a contact have separate keys, and the kind
        // is part of the key because two objects can share a trigger and a collision at once. Two
        // collider pairs with the same names and kind would share a key and count as a second
        // enter.
        const std::string pair = entry.substr(0, dot) + " " + kind + " " + entry.substr(space + 1);
        if (report.ends_with("Enter")) {
            EXPECT_FALSE(open[pair]) << "second enter: " << entry;
            open[pair] = true;
        } else if (report.ends_with("Stay")) {
            EXPECT_TRUE(open[pair]) << "stay without enter: " << entry;
        } else {
            EXPECT_TRUE(open[pair]) << "exit without enter: " << entry;
            open[pair] = false;
        }
    }
}

struct DropCase {
    const char* what;
    float bounciness;
    float mass;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.what; }

class SphereDrop : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(SphereDrop, OneEnterWithTheImpulseOfTheBounceAndTheApproachSpeed) {
    const DropCase& c = GetParam();
    engine::GameObject& floor = Floor();
    floor.GetComponent<physics::BoxCollider>()->bounciness = c.bounciness;
    floor.AddComponent<ContactLog>();
    engine::GameObject& ball = Ball("Ball", {0.0f, 1.5f, 0.0f});
    ball.GetComponent<physics::SphereCollider>()->bounciness = c.bounciness;
    auto& body = *ball.GetComponent<physics::RigidBody>();
    body.mass = c.mass;
    auto& log = ball.AddComponent<ContactLog>();
    float speedBefore = 0.0f;
    float speedAfter = 0.0f;
    log.onReport = [&](ContactLog& self, const std::string& report) {
        // A bouncing ball can land again, so the first hit alone is taken. The speed after it must
        // be read inside the report, before later steps change it.
        if (report == "CollisionEnter" && self.collisions.size() == 1) {
            speedBefore = -self.collisions.front().relativeVelocity.y;
            speedAfter = body.Velocity().y;
        }
    };
    Step(60);

    const std::vector<std::string> entries = TakeContacts();
    ExpectWellFormed(entries);
    ASSERT_FALSE(log.collisions.empty());
    const engine::Collision& hit = log.collisions.front();
    EXPECT_EQ(hit.object, &floor);
    EXPECT_EQ(hit.collider, floor.GetComponent<physics::BoxCollider>());
    // Dropped from 1 unit above the floor: about sqrt(2 g h) on arrival.
    EXPECT_NEAR(speedBefore, std::sqrt(2.0f * 9.81f * 1.0f), 0.6f);
    // The impulse equals the change in momentum, mass * (speedBefore + speedAfter). A dead drop
    // leaves almost no speed after, while a full bounce about doubles the impulse. At mass 3 the
    // tolerance is 3 * (0.1962 + 0.05), about 0.74.
    EXPECT_NEAR(hit.impulse.x, 0.0f, 1e-3f);
    EXPECT_GT(hit.impulse.y, 0.0f);
    // Gravity over the contact step adds at most m·g·step.
    EXPECT_NEAR(hit.impulse.Length(), c.mass * (speedBefore + speedAfter), c.mass * (9.81f * 0.02f + 0.05f));
    // The floor's side of it is the opposite.
    const engine::Collision& floorSide = floor.GetComponent<ContactLog>()->collisions.front();
    // Exact comparison works because negating a float loses nothing; both sides must come from the
    // same numbers.
    EXPECT_EQ(floorSide.impulse, -hit.impulse);
    EXPECT_EQ(floorSide.relativeVelocity, -hit.relativeVelocity);
    EXPECT_EQ(floorSide.object, &ball);
}

INSTANTIATE_TEST_SUITE_P(Bounces, SphereDrop,
                         ::testing::Values(DropCase{"dead drop", 0.0f, 1.0f}, DropCase{"heavy dead drop", 0.0f, 3.0f},
                                           DropCase{"half bounce", 0.5f, 1.0f}, DropCase{"full bounce", 1.0f, 1.0f}));

TEST_F(PhysicsTest, RestingContactStaysAndLiftingItOffExits) {
    Floor().AddComponent<ContactLog>();
    engine::GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    ball.AddComponent<ContactLog>();
    Step(100);
    std::vector<std::string> entries = TakeContacts();
    ExpectWellFormed(entries);
    EXPECT_THAT(Matching(entries, "Enter"), ElementsAre("Floor.CollisionEnter Ball", "Ball.CollisionEnter Floor"));
    EXPECT_THAT(Matching(entries, "Exit"), ElementsAre());
    EXPECT_EQ(entries.back(), "Ball.CollisionStay Floor");
    // The ball lands after about 11 steps, and the two logs add a stay each in the remaining ones,
    // roughly 175 in total.
    EXPECT_GT(Matching(entries, "Stay").size(), 150u);

    ball.GetComponent<physics::RigidBody>()->SetVelocity({0.0f, 8.0f, 0.0f});
    // At 8 units per second the ball is still rising after these 0.2 seconds, so it cannot land
    // again and add an enter.
    Step(10);
    entries = TakeContacts();
    EXPECT_THAT(Matching(entries, "Exit"), ElementsAre("Floor.CollisionExit Ball", "Ball.CollisionExit Floor"));
    EXPECT_THAT(Matching(entries, "Enter"), ElementsAre());
}

TEST_F(PhysicsTest, ABodyPassingThroughATriggerEntersStaysAndExitsOnce) {
    engine::GameObject& zone = World().CreateObject("Zone");
    auto& volume = zone.AddComponent<physics::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1.0f, 1.0f, 1.0f};
    zone.AddComponent<ContactLog>();
    engine::GameObject& ball = Ball("Ball", {-2.0f, 0.0f, 0.0f});
    ball.AddComponent<ContactLog>();
    auto& body = *ball.GetComponent<physics::RigidBody>();
    body.useGravity = false;
    body.SetVelocity({5.0f, 0.0f, 0.0f});
    Step(60);

    const std::vector<std::string> entries = TakeContacts();
    ExpectWellFormed(entries);
    EXPECT_THAT(Matching(entries, "Enter"), ElementsAre("Zone.TriggerEnter Ball", "Ball.TriggerEnter Zone"));
    EXPECT_THAT(Matching(entries, "Exit"), ElementsAre("Zone.TriggerExit Ball", "Ball.TriggerExit Zone"));
    // 1.5 units of overlap at 0.1 a step: a stay for about every step inside.
    const auto stays = Matching(entries, "Zone.TriggerStay").size();
    // About 15 steps overlap and the first of them reports an enter, not a stay. The range allows
    // for where the steps fall at both edges.
    EXPECT_GE(stays, 12u);
    EXPECT_LE(stays, 16u);
    EXPECT_THAT(Matching(entries, "Collision"), ElementsAre());
    EXPECT_EQ(body.Velocity(), (Vector3{5.0f, 0.0f, 0.0f}));  // a trigger does not push
}

TEST_F(PhysicsTest, AStaticTriggerFollowsWhatTheGameDoesToItAndItsParent) {
    engine::GameObject& holder = World().CreateObject("Holder");
    holder.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    engine::GameObject& zone = World().CreateObject("Zone", &holder);
    zone.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& volume = zone.AddComponent<physics::BoxCollider>();
    volume.isTrigger = true;
    engine::GameObject& ball = Ball("Ball", {});
    ball.GetComponent<physics::RigidBody>()->useGravity = false;
    ball.AddComponent<ContactLog>();
    // Discards older entries, runs one step and looks at that step alone. An overlap counts as an
    // enter or a stay, depending on whether the previous step already overlapped.
    const auto inside = [&] {
        TakeContacts();
        Step(1);
        const std::vector<std::string> entries = TakeContacts();
        return !Matching(entries, "Ball.TriggerEnter").empty() || !Matching(entries, "Ball.TriggerStay").empty();
    };
    EXPECT_FALSE(inside());

    holder.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});  // the zone around the ball
    EXPECT_TRUE(inside());
    holder.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});  // the zone from 0.5 to 3.5 along x
    EXPECT_FALSE(inside());
    volume.size = {2.0f, 1.0f, 1.0f};  // from -1 to 5
    EXPECT_TRUE(inside());
    zone.SetParent(nullptr);  // keeps its world placement
    EXPECT_TRUE(inside());
    // Unparenting turned the inherited scale of 3 into the zone's own, so setting it to 1 shrinks
    // the width from 6 to 2 around the centre at x = 2.
    zone.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});  // from 1 to 3
    EXPECT_FALSE(inside());
}

TEST_F(PhysicsTest, ATurnedTriggerReportsOnlyWhenTheShapesOverlapNotTheirBounds) {
    engine::GameObject& zone = World().CreateObject("Zone");
    // Seen from above, the turned zone is a diamond reaching 0.707 along x and z. With the crate
    // at 0.9 its nearest corner is (0.4, 0.4): inside the zone's bounds, but 0.4 + 0.4 exceeds
    // 0.707, so the shapes are apart. At 0.7 the corner is (0.2, 0.2), and 0.4 is well inside.
    zone.GetTransform().SetRotation(engine::Quaternion::Euler({0.0f, 45.0f, 0.0f}));
    auto& volume = zone.AddComponent<physics::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1.0f, 1.0f, 1.0f};
    zone.AddComponent<ContactLog>();
    engine::GameObject& crate = World().CreateObject("Crate");
    crate.AddComponent<physics::RigidBody>().isKinematic = true;
    crate.AddComponent<physics::BoxCollider>().size = {1.0f, 1.0f, 1.0f};

    // Off the turned zone's corner: the bounds overlap, the boxes do not.
    crate.GetTransform().SetPosition({0.9f, 0.0f, 0.9f});
    Step(3);
    EXPECT_THAT(TakeContacts(), ElementsAre());

    crate.GetTransform().SetPosition({0.7f, 0.0f, 0.7f});
    Step();
    EXPECT_THAT(TakeContacts(), ElementsAre("Zone.TriggerEnter Crate"));
}

TEST_F(PhysicsTest, ATriggerOnABodyMovesWithItAndIgnoresItsOwnBody) {
    Floor().AddComponent<ContactLog>();
    engine::GameObject& ball = Ball("Ball", {0.0f, 2.0f, 0.0f});
    ball.AddComponent<ContactLog>();
    // A second collider on the same object and body. It reaches the floor when the centre is at y
    // = 0.5, the solid sphere not until 0.25, which fixes the order of the enters.
    auto& reach = ball.AddComponent<physics::SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 0.5f;
    Step(100);
    const std::vector<std::string> entries = TakeContacts();
    ExpectWellFormed(entries);
    // The reach touched the floor before the ball did, and never reported its own ball.
    EXPECT_THAT(Matching(entries, "Enter"), ElementsAre("Floor.TriggerEnter Ball", "Ball.TriggerEnter Floor",
                                                        "Floor.CollisionEnter Ball", "Ball.CollisionEnter Floor"));
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, CollidersOnChildrenFormOneCompoundBody) {
    Floor().AddComponent<ContactLog>();
    engine::GameObject& crate = World().CreateObject("Crate");
    crate.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    crate.AddComponent<physics::RigidBody>();
    crate.AddComponent<ContactLog>();
    for (const char* side : {"Left", "Right"}) {
        engine::GameObject& part = crate.CreateChild(side);
        part.GetTransform().SetLocalPosition({side[0] == 'L' ? -0.5f : 0.5f, 0.0f, 0.0f});
        part.AddComponent<physics::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        part.AddComponent<ContactLog>();
    }
    Step(100);

    // It rests level on both boxes, which moved with it.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_LT(engine::Angle(crate.GetTransform().Rotation(), {}), 1.0f);
    EXPECT_NEAR(crate.Find("Right")->GetTransform().Position().x, 0.5f, 0.01f);
    const std::vector<std::string> entries = TakeContacts();
    ExpectWellFormed(entries);
    EXPECT_THAT(Matching(entries, "Enter"), ElementsAre("Floor.CollisionEnter Left", "Left.CollisionEnter Floor",
                                                        "Floor.CollisionEnter Right", "Right.CollisionEnter Floor"));
    // Reports go to the object whose collider touched, so Crate hears nothing although it owns the
    // body.
    EXPECT_THAT(Matching(entries, "Crate."), ElementsAre());
}

TEST_F(PhysicsTest, ACollisionOfACompoundPartCarriesThatPartsImpulse) {
    Floor();
    engine::GameObject& crate = World().CreateObject("Crate");
    crate.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    crate.AddComponent<physics::RigidBody>().mass = 2.0f;
    engine::GameObject& part = crate.CreateChild("Part");
    part.AddComponent<physics::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    engine::GameObject& other = crate.CreateChild("Other");
    // Other starts 0.5 above the top of Part and does not reach the floor, yet its share of the
    // weight must show in Part's impulse.
    other.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    other.AddComponent<physics::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& log = part.AddComponent<ContactLog>();
    Step(100);
    ASSERT_FALSE(log.collisions.empty());
    // Resting, the bottom part carries the whole weight: m·g·step each step.
    EXPECT_NEAR(log.collisions.back().impulse.y, 2.0f * 9.81f * 0.02f, 0.02f);
}

TEST_F(PhysicsTest, PairsNeedADynamicBodyOrATriggerWithABodyOnOneSide) {
    Floor().AddComponent<ContactLog>();
    // Static against static, a static trigger in the static floor, a kinematic box in both boxes.
    engine::GameObject& wall = World().CreateObject("Wall");
    wall.AddComponent<physics::BoxCollider>();
    wall.AddComponent<ContactLog>();
    engine::GameObject& zone = World().CreateObject("Zone");
    zone.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    zone.AddComponent<physics::SphereCollider>().isTrigger = true;
    zone.AddComponent<ContactLog>();
    engine::GameObject& slab = World().CreateObject("Slab");
    slab.AddComponent<physics::RigidBody>().isKinematic = true;
    slab.AddComponent<physics::BoxCollider>();
    slab.AddComponent<ContactLog>();
    Step(5);
    EXPECT_THAT(TakeContacts(), ElementsAre());

    // A trigger on the kinematic body reports: it has a body. So does the static trigger on it.
    slab.AddComponent<physics::SphereCollider>().isTrigger = true;
    zone.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    Step(1);
    // Zone and Slab appear twice because pairs are formed between colliders, not objects: the zone
    // meets both the slab's box and its new sphere. Floor and Wall appear once, as a kinematic box
    // against a static one makes no pair.
    EXPECT_THAT(Matching(TakeContacts(), "Enter"),
                ElementsAre("Floor.TriggerEnter Slab", "Slab.TriggerEnter Floor", "Wall.TriggerEnter Slab",
                            "Slab.TriggerEnter Wall", "Zone.TriggerEnter Slab", "Slab.TriggerEnter Zone",
                            "Zone.TriggerEnter Slab", "Slab.TriggerEnter Zone"));
}

TEST_F(PhysicsTest, ADisabledColliderReportsNothingAndIsNotHit) {
    Floor().AddComponent<ContactLog>();
    engine::GameObject& ball = Ball("Ball", {0.0f, 1.0f, 0.0f});
    ball.AddComponent<ContactLog>();
    ball.GetComponent<physics::SphereCollider>()->SetEnabled(false);
    Step(50);
    EXPECT_THAT(TakeContacts(), ElementsAre());
    // The body still falls without its collider: one second takes it about 5 units down, far past
    // the floor's surface.
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
}

TEST_F(PhysicsTest, DisablingATouchingColliderEndsItsContactWithAnExit) {
    Floor().AddComponent<ContactLog>();
    engine::GameObject& ball = Ball("Ball", {0.0f, 0.25f, 0.0f});
    ball.AddComponent<ContactLog>();
    Step(5);
    // Drops the enters and stays of the first five steps, so that the exits stand alone in the
    // next list.
    TakeContacts();
    ball.GetComponent<physics::SphereCollider>()->SetEnabled(false);
    Step(1);
    EXPECT_THAT(TakeContacts(), ElementsAre("Floor.CollisionExit Ball", "Ball.CollisionExit Floor"));
}

TEST_F(PhysicsTest, ReportsComeInTheOrderTheCollidersJoinedNotByPlace) {
    Floor();
    // The places 3, -3, 0 are sorted neither way along x, so an order taken from position would
    // differ from the order of creation. Equal heights make the balls land together, and the floor
    // has no log, which leaves one enter per ball.
    for (const auto& [name, x] : {std::pair{"First", 3.0f}, std::pair{"Second", -3.0f}, std::pair{"Third", 0.0f}}) {
        Ball(name, {x, 0.5f, 0.0f}).AddComponent<ContactLog>();
    }
    Step(30);
    EXPECT_THAT(Matching(TakeContacts(), "Enter"),
                ElementsAre("First.CollisionEnter Floor", "Second.CollisionEnter Floor", "Third.CollisionEnter Floor"));
}

}  // namespace
