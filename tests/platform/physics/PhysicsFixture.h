/*
 * Gives physics tests a world that steps with a PhysicsWorld attached, ready-made floor and ball
 * objects, and a component that records contacts. Reports from every ContactLog go into one
 * journal shared by the whole process, which a test empties with TakeContacts to compare their
 * order. The fixture empties it too on construction, so a test starts without entries from an
 * earlier one.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

/// Writes "<object>.<report> <other object>" into a shared journal for every contact report, keeps
/// the collisions it saw, and runs an optional action from each report.
class ContactLog : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ContactLog";

    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    std::vector<engine::Collision> collisions;
    // Gets the bare report name, such as "CollisionEnter", in a string that lives only for the
    // call.
    std::function<void(ContactLog&, const std::string& report)> onReport;

protected:
    void OnCollisionEnter(const engine::Collision& c) override { Collided("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Collided("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Collided("CollisionExit", c); }
    void OnTriggerEnter(physics::Collider& other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(physics::Collider& other) override { Record("TriggerStay", other); }
    void OnTriggerExit(physics::Collider& other) override { Record("TriggerExit", other); }

private:
    // Stores the collision before recording it, so an onReport action already finds it in
    // collisions. The collider pointer must not be null.
    void Collided(const char* report, const engine::Collision& collision) {
        collisions.push_back(collision);
        Record(report, *collision.collider);
    }
    void Record(const char* report, const physics::Collider& other) {
        // Written before the action runs, so entries that the action causes come after this one.
        Journal().push_back(Object().Name() + "." + report + " " + other.Object().Name());
        if (onReport) {
            onReport(*this, report);
        }
    }
};

// Swapping with an empty vector hands over the entries and clears the journal in one step, so no
// entry is returned twice.
inline std::vector<std::string> TakeContacts() {
    std::vector<std::string> entries;
    entries.swap(ContactLog::Journal());
    return entries;
}

/// A test world with a physics world in it; one frame is one physics step.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        test.World().AddSystem(physics);
        TakeContacts();
    }
    // Detaches the system while both members still exist.
    ~PhysicsTest() override { test.World().RemoveSystem(physics); }

    engine::World& World() { return test.World(); }
    void Step(int steps = 1) { test.Step(steps); }

    /// A static box whose top face is at y = 0.
    engine::GameObject& Floor(std::string name = "Floor") {
        engine::GameObject& floor = World().CreateObject(std::move(name));
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<physics::BoxCollider>().size = {20.0f, 1.0f, 20.0f};
        return floor;
    }

    /// A dynamic sphere of radius 0.25.
    engine::GameObject& Ball(std::string name, engine::Vector3 position, engine::GameObject* parent = nullptr) {
        engine::GameObject& ball = World().CreateObject(std::move(name), parent);
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<physics::RigidBody>();
        ball.AddComponent<physics::SphereCollider>().radius = 0.25f;
        return ball;
    }

    // Declared before test, so it is constructed first and outlives the test world it is attached
    // to.
    physics::PhysicsWorld physics;
    TestWorld test;
};

}  // namespace testing_support
