/*
 * Loads bodies and colliders from JSON and checks both sides of that: valid fields reach the
 * components and drive a simulation, and invalid ones make the load fail with a message naming the
 * object and the field. The invalid values form a table that runs one parameterized test per
 * entry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsTypes.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using testing::HasSubstr;
using testing_support::PhysicsTest;

class PhysicsContent : public PhysicsTest {
protected:
    // Registration happens in the constructor, which runs before SetUp and the test body, so the
    // types are known before any scene is loaded.
    PhysicsContent() { physics::RegisterPhysicsTypes(); }
};

TEST_F(PhysicsContent, AuthoredBodiesAndCollidersSimulate) {
    test.AddTemplate("Item", R"({ "object": { "name": "Item", "components": [
        { "type": "RigidBody", "fields": { "mass": 2, "drag": 0.1, "angularDrag": 0.2 } },
        { "type": "CapsuleCollider", "fields": { "radius": 0.2, "height": 0.8, "friction": 0.4 } } ] } })");
    // The oven's box is 1 high and centred at -0.5, which puts its top at height 0. The zone
    // reaches up to 1.5 in the item's path but is a trigger, so the item must fall through it.
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Oven", "position": [0, -0.5, 0], "components": [
            { "type": "BoxCollider", "fields": { "size": [4, 1, 4], "bounciness": 0.1 } } ] },
        { "name": "Zone", "components": [
            { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1, "center": [0, 0.5, 0] } } ] },
        { "name": "Plate", "position": [3, 0, 0], "components": [
            { "type": "RigidBody", "fields": { "isKinematic": true, "useGravity": false } },
            { "type": "BoxCollider" } ] } ] })");

    const auto* body = test.Find("Plate").GetComponent<physics::RigidBody>();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(test.Find("Zone").GetComponent<physics::SphereCollider>()->center, (engine::Vector3{0, 0.5f, 0}));

    engine::GameObject& item = *World().Instantiate(*test.Template("Item"), {0.0f, 2.0f, 0.0f}, {});
    EXPECT_EQ(item.GetComponent<physics::RigidBody>()->mass, 2.0f);
    // The item starts at height 2 and gets enough steps to land and settle. Lying on its side it
    // would rest near its radius, 0.2, well outside the tolerance around 0.4.
    Step(150);
    // Standing on end: half its height above the floor.
    EXPECT_NEAR(item.GetTransform().Position().y, 0.4f, 0.03f);
}

struct BadField {
    const char* component;
    const char* message;
};

// GoogleTest finds this overload by the parameter's type and uses it to describe a case, so the
// output shows the expected message.
void PrintTo(const BadField& c, std::ostream* out) { *out << c.message; }

class BadPhysicsField : public PhysicsContent, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadPhysicsField, IsRejectedNamingTheField) {
    test.AddScene(
        "Bad", std::string(R"({ "objects": [ { "name": "Item", "components": [ )") + GetParam().component + " ] } ] }");
    const std::string message = test.LoadScene("Bad");
    EXPECT_THAT(message, HasSubstr("object \"Item\""));
    EXPECT_THAT(message, HasSubstr(GetParam().message));
}

// Each entry breaks a single limit. One zero side is enough to refuse a box, and the capsule fails
// because a height of 0.6 is less than its two end caps of radius 0.5, which need 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhysicsField,
    ::testing::Values(
        BadField{R"({ "type": "RigidBody", "fields": { "mass": 0 } })", "field \"mass\""},
        BadField{R"({ "type": "RigidBody", "fields": { "drag": -1 } })", "field \"drag\""},
        BadField{R"({ "type": "BoxCollider", "fields": { "size": [1, 0, 1] } })", "field \"size\""},
        BadField{R"({ "type": "SphereCollider", "fields": { "radius": -0.5 } })", "field \"radius\""},
        BadField{R"({ "type": "SphereCollider", "fields": { "bounciness": 2 } })", "field \"bounciness\""},
        BadField{R"({ "type": "BoxCollider", "fields": { "friction": -0.1 } })", "field \"friction\""},
        BadField{R"({ "type": "CapsuleCollider", "fields": { "radius": 0.5, "height": 0.6 } })", "field \"height\""}));

}  // namespace
