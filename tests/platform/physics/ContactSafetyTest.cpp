// Hooks that change the world from inside contact reports; run these under ASan too.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using testing::ElementsAre;
using testing_support::ContactLog;
using testing_support::PhysicsTest;
using testing_support::TakeContacts;

// The floor joined first, so its side of the pair is reported first and the ball destroys itself
// second. Two logs sit on the ball, yet the expected list has a single entry from it.
TEST_F(PhysicsTest, AnObjectDestroyingItselfInItsOwnReportHearsNoMore) {
    Floor().AddComponent<ContactLog>();
    engine::GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    ball.AddComponent<ContactLog>().onReport = [](ContactLog& self, const std::string&) {
        self.GetWorld().Destroy(self.Object());
    };
    // A second log on the same object is destroyed with it before its turn.
    ball.AddComponent<ContactLog>();
    Step(30);
    EXPECT_THAT(TakeContacts(), ElementsAre("Floor.CollisionEnter Ball", "Ball.CollisionEnter Floor"));
    EXPECT_EQ(World().Find("Ball"), nullptr);
}

TEST_F(PhysicsTest, DestroyingTheOtherObjectInAReportStopsItsReports) {
    engine::GameObject& floor = Floor();
    Ball("Ball", {0.0f, 0.5f, 0.0f}).AddComponent<ContactLog>();
    Ball("Later", {2.0f, 0.5f, 0.0f}).AddComponent<ContactLog>();
    floor.AddComponent<ContactLog>().onReport = [](ContactLog& self, const std::string&) {
        // The log has stored the collision before the hook runs, so back() is the one being
        // reported. Both balls fall from the same height, so destroying one must not upset the
        // other's report. Their own logs stay silent because the floor's side comes first.
        self.GetWorld().Destroy(*self.collisions.back().object);
    };
    Step(30);
    EXPECT_THAT(TakeContacts(), ElementsAre("Floor.CollisionEnter Ball", "Floor.CollisionEnter Later"));
    EXPECT_EQ(World().Find("Ball"), nullptr);
    EXPECT_EQ(World().Find("Later"), nullptr);
}

TEST_F(PhysicsTest, DisablingAColliderInAReportExitsAtTheNextStep) {
    Floor().AddComponent<ContactLog>().onReport = [](ContactLog& self, const std::string& report) {
        if (report == "CollisionEnter") {
            // The ball's side of this enter is still delivered, and both exits follow one step
            // later. Landing takes about 11 of the 30 steps, which leaves the ball enough time to
            // sink below -0.25.
            self.collisions.back().collider->SetEnabled(false);
        }
    };
    engine::GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    ball.AddComponent<ContactLog>();
    Step(30);
    EXPECT_THAT(TakeContacts(), ElementsAre("Floor.CollisionEnter Ball", "Ball.CollisionEnter Floor",
                                            "Floor.CollisionExit Ball", "Ball.CollisionExit Floor"));
    EXPECT_LT(ball.GetTransform().Position().y, -0.25f);  // fell into the floor once its collider was off
}

TEST_F(PhysicsTest, DeactivatingAnObjectInATriggerReportStillGivesItsEnterAndExit) {
    engine::GameObject& zone = World().CreateObject("Zone");
    zone.AddComponent<physics::BoxCollider>().isTrigger = true;
    zone.AddComponent<ContactLog>().onReport = [](ContactLog& self, const std::string& report) {
        if (report == "TriggerEnter") {
            // Deactivating does not destroy the object, so the ball's log can still receive its
            // enter and exit, and the ball reference remains valid for the last check.
            self.Object().GetWorld()->Find("Ball")->SetActive(false);
        }
    };
    engine::GameObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
    ball.AddComponent<ContactLog>();
    Step(5);
    EXPECT_THAT(TakeContacts(), ElementsAre("Zone.TriggerEnter Ball", "Ball.TriggerEnter Zone", "Zone.TriggerExit Ball",
                                            "Ball.TriggerExit Zone"));
    EXPECT_FALSE(ball.ActiveSelf());
}

TEST_F(PhysicsTest, ObjectsCreatedInAReportJoinAtTheNextStep) {
    engine::GameObject& floor = Floor();
    Ball("Ball", {0.0f, 0.5f, 0.0f});
    int created = 0;
    floor.AddComponent<ContactLog>().onReport = [&](ContactLog&, const std::string& report) {
        // A landing coin calls this hook again and so drops the next one; the limit ends that
        // chain. Four falls in a row, of about 11 steps each, fit into the 60 steps.
        if (report == "CollisionEnter" && created < 3) {
            ++created;
            Ball("Coin" + std::to_string(created), {2.0f * static_cast<float>(created), 0.5f, 0.0f});
        }
    };
    Step(60);
    EXPECT_EQ(created, 3);
    EXPECT_NEAR(World().Find("Coin3")->GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, RemovingTheBodyInAReportLeavesItsColliderStatic) {
    engine::GameObject& floor = Floor();
    engine::GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    floor.AddComponent<ContactLog>().onReport = [](ContactLog& self, const std::string& report) {
        if (report == "CollisionEnter") {
            auto* body = self.collisions.back().object->GetComponent<physics::RigidBody>();
            // This destroys the body component alone. The object and its collider remain, which is
            // why the ball can still be queried below.
            self.GetWorld().Destroy(*body);
        }
    };
    Step(30);
    // With no body on either side the pair ends; the ball stays where it landed, as a static sphere.
    EXPECT_THAT(TakeContacts(), ElementsAre("Floor.CollisionEnter Ball", "Floor.CollisionExit Ball"));
    EXPECT_EQ(ball.GetComponent<physics::RigidBody>(), nullptr);
    const float landed = ball.GetTransform().Position().y;
    Step(10);
    // Exact equality is right here, because the simulation does not move a static collider.
    EXPECT_EQ(ball.GetTransform().Position().y, landed);
}

}  // namespace
