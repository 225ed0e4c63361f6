/*
 * Tests the oven's physical parts apart from the play scene, namely impact sound, turntable and
 * broken oven, and then the checks made on scene fields at load. The tests use little scenes
 * written as JSON; the physical ones step the world and act through a collision, a velocity or an
 * activation. The broken-oven test also registers a component of its own, whose creation marks the
 * moment at which the oven's state is noted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/play/CollisionSound.h"
#include "game/play/MicrowavePlate.h"
#include "game/play/OnMicrowaveBroken.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/play/OvenWorld.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using play_testing::ExpectNear;
using testing::ElementsAre;

class OvenPartsTest : public play_testing::OvenWorld {};

// --- Impact sound ---------------------------------------------------------------------------------

struct ImpactCase {
    // The hit's velocity is (0.6, -0.8, 0) times this. That direction has length 1 (0.36 + 0.64),
    // so the factor is the impact speed itself.
    float speed;
    bool sounds;
    // Expected on the source afterwards. Below the threshold it stays at the 1 from the scene,
    // which shows that a silent hit does not touch it.
    float volume;
};

void PrintTo(const ImpactCase& c, std::ostream* out) { *out << "speed " << c.speed; }

class ImpactSound : public OvenPartsTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactSound, FollowsTheImpactSpeed) {
    const ImpactCase& c = GetParam();
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Cup", "components": [ { "type": "AudioSource", "fields": { "clip": "thud", "volume": 1 } },
                                         { "type": "CollisionSound" } ] },
        { "name": "Wall" } ] })");
    Step();
    auto& source = On<audio::AudioSource>("Cup");
    // Sideways and downwards: only the length counts.
    Collide(Find("Cup"), Find("Wall"), {}, Vector3{0.6f, -0.8f, 0.0f} * c.speed);
    EXPECT_EQ(source.IsPlaying(), c.sounds);
    EXPECT_NEAR(source.volume, c.volume, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ImpactSound,
                         ::testing::Values(ImpactCase{5.99f, false, 1.0f}, ImpactCase{6.0f, true, 0.2f},
                                           ImpactCase{7.5f, true, 0.5f}, ImpactCase{9.0f, true, 0.8f},
                                           ImpactCase{20.0f, true, 0.8f}));

TEST_F(OvenPartsTest, AFastFallOntoTheFloorSoundsAndASlowOneDoesNot) {
    // Gravity is off so that the cups hit the floor at the speeds set below.
    const std::string cup = R"({ "type": "RigidBody", "fields": { "useGravity": false } },
        { "type": "SphereCollider", "fields": { "radius": 0.25 } },
        { "type": "AudioSource", "fields": { "clip": "thud" } }, { "type": "CollisionSound" })";
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "fields": { "size": [20, 1, 20] } } ] },
        { "name": "Fast", "position": [-3, 0.45, 0], "components": [ )" +
                       cup + R"( ] },
        { "name": "Slow", "position": [3, 0.3, 0], "components": [ )" +
                       cup + R"( ] }
    ] })");
    On<physics::RigidBody>("Fast").SetVelocity({0.0f, -7.5f, 0.0f});
    On<physics::RigidBody>("Slow").SetVelocity({0.0f, -5.0f, 0.0f});
    // Enough for both: the floor's top is at y = 0 and the radius 0.25, so Fast has 0.2 to go at
    // 0.15 a step and Slow 0.05 at 0.1 a step.
    Step(3);
    EXPECT_TRUE(On<audio::AudioSource>("Fast").IsPlaying());
    EXPECT_NEAR(On<audio::AudioSource>("Fast").volume, 0.5f, 0.01f);
    EXPECT_FALSE(On<audio::AudioSource>("Slow").IsPlaying());
}

// --- Turntable -------------------------------------------------------------------------------------

/// A turntable with a trigger zone tagged "MicrowavePlate" above it and a cup resting in the zone.
class Turntable : public OvenPartsTest {
protected:
    void SetUp() override {
        // The zone hangs 0.3 above the plate, so it reaches from y = 1.1 to 1.5 and holds the
        // cup's centre at 1.3. The plate's top is at 1.05 and the cup's underside at 1.2: they do
        // not touch, and only hanging under the plate can carry the cup round.
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Plate", "position": [0, 1, 0], "components": [
                { "type": "RigidBody", "fields": { "isKinematic": true } },
                { "type": "BoxCollider", "fields": { "size": [3, 0.1, 3] } },
                { "type": "MicrowavePlate", "enabled": false } ],
              "children": [ { "name": "Zone", "tag": "MicrowavePlate", "position": [0, 0.3, 0], "components": [
                { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [3, 0.4, 3] } } ] } ] },
            { "name": "Cup", "position": [1, 1.3, 0], "components": [
                { "type": "RigidBody", "fields": { "useGravity": false } },
                { "type": "SphereCollider", "fields": { "radius": 0.1 } },
                { "type": "SpinOnMicrowavePlate" } ] }
        ] })");
    }

    engine::GameObject& Plate() { return Find("Plate"); }
    /// Wherever it hangs now.
    engine::GameObject& Cup() {
        // The cup's path changes when it starts to ride, so the riding place is tried first and
        // the root second. Call this again after a step instead of keeping a path.
        engine::GameObject* riding = World().Find("Plate/Cup");
        return riding != nullptr ? *riding : Find("Cup");
    }
};

TEST_F(Turntable, TurnsFiveDegreesPerStepOnlyWhileEnabled) {
    Step(3);
    EXPECT_EQ(Plate().GetTransform().Rotation(), Quaternion::Identity());
    On<game::MicrowavePlate>("Plate").SetEnabled(true);
    Step();
    EXPECT_NEAR(Plate().GetTransform().Rotation().EulerAngles().y, 5.0f, 1e-3f);
    // With the step above that makes 18 turns of 5 degrees, or 90.
    Step(17);
    EXPECT_LT(engine::Angle(Plate().GetTransform().Rotation(), Quaternion::Euler({0, 90, 0})), 1e-2f);
}

TEST_F(Turntable, AnObjectInTheZoneRidesThePlateAndLeavesItWhereItIs) {
    // The first step reports the cup as entering the zone, the second as staying; it is attached
    // on the second.
    Step();
    EXPECT_EQ(Cup().Parent(), nullptr);  // entering is not staying
    Step();
    // It hangs under the plate, the zone's parent, without moving.
    ASSERT_EQ(Cup().Parent(), &Plate());
    ExpectNear(Cup().GetTransform().Position(), {1.0f, 1.3f, 0.0f}, 1e-4f);

    On<game::MicrowavePlate>("Plate").SetEnabled(true);
    Step(18);  // a quarter turn carries it from +x to -z
    ExpectNear(Cup().GetTransform().Position(), {0.0f, 1.3f, -1.0f}, 1e-2f);

    // Switched off, the plate stops and so does its rider.
    On<game::MicrowavePlate>("Plate").SetEnabled(false);
    const Vector3 resting = Cup().GetTransform().Position();
    Step(5);
    ExpectNear(Cup().GetTransform().Position(), resting, 1e-4f);

    // Pushed out of the zone, it goes back to the root where it is.
    On<physics::RigidBody>("Plate/Cup").SetVelocity({0.0f, 10.0f, 0.0f});
    Vector3 before{};
    // At 0.2 a step the cup is clear of the zone once its centre passes 1.6 (top 1.5 plus radius
    // 0.1), two steps up from 1.3. The limit only ends the loop if it is never let go.
    for (int i = 0; i < 20 && Cup().Parent() != nullptr; ++i) {
        before = Cup().GetTransform().Position();
        Step();
    }
    ASSERT_EQ(Cup().Parent(), nullptr);
    const Vector3 after = Cup().GetTransform().Position();
    EXPECT_GT(after.y, 1.5f);
    // The last step moved the cup by its velocity alone, 0.2 upwards, so the change of parent
    // added no jump.
    ExpectNear(after, before + Vector3{0.0f, 10.0f * kStep, 0.0f}, 1e-3f);
}

// --- Broken oven -----------------------------------------------------------------------------------

/// Created by the broken oven; records what the oven had done by the time it appeared.
class Witness final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "BrokenOvenWitness";
    // The loader makes the witness from a template, so the test cannot hand it anything; this
    // shared hook is the way in. As a function-local static it outlives the test.
    static std::function<void()>& OnCreated() {
        static std::function<void()> hook;
        return hook;
    }

protected:
    void OnCreate() override {
        if (OnCreated()) {
            OnCreated()();
        }
    }
};

TEST_F(OvenPartsTest, TheBrokenOvenComesApartInOrderAndOnlyOnce) {
    // Has to come before the template is used, since the JSON names the component by its TypeName.
    engine::Registry::Global().Register<Witness>();
    test.AddTemplate("Shard",
                     R"({ "object": { "name": "Shard", "components": [ { "type": "BrokenOvenWitness" } ] } })");
    // Hinge stands in both toDisable and toEnable, so its final state tells which list was worked
    // through last. Broken starts inactive, which holds everything back until the test activates
    // it.
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Shell", "components": [ { "type": "BoxCollider" } ] },
        { "name": "Door", "position": [0, 5, 0], "components": [
            { "type": "RigidBody", "fields": { "isKinematic": true } },
            { "type": "BoxCollider", "enabled": false } ] },
        { "name": "Hinge", "position": [5, 0, 0], "components": [ { "type": "BoxCollider" } ] },
        { "name": "Here", "position": [1, 2, 3], "rotation": [0, 90, 0] },
        { "name": "There", "position": [-1, 0, 0] },
        { "name": "Sizzle", "components": [ { "type": "AudioSource", "enabled": false, "fields": {
            "clip": "crackle", "playOnAwake": true } } ] },
        { "name": "Broken", "active": false, "components": [ { "type": "OnMicrowaveBroken", "fields": {
            "toDisable": ["Shell", "Hinge"], "toEnable": ["Door", "Hinge"], "toNonKinematic": ["Door"],
            "toInstantiate": ["Broken/First", "Broken/Second"], "audioSourceToEnable": ["Sizzle"] } } ],
          "children": [
            { "name": "First", "components": [ { "type": "ObjectToInstantiate", "fields": { "template": "Shard", "at": "Here" } } ] },
            { "name": "Second", "components": [ { "type": "ObjectToInstantiate", "fields": { "template": "Shard", "at": "There" } } ] } ] }
    ] })");
    const auto enabled = [&](std::string_view path) { return Find(path).GetComponent<physics::Collider>()->Enabled(); };
    std::vector<std::string> seen;
    // Runs inside the creation of each shard and notes the state at that moment, which a check
    // after the step could not tell.
    Witness::OnCreated() = [&] {
        seen.push_back(std::string("shell ") + (enabled("Shell") ? "on" : "off") + ", door " +
                       (enabled("Door") ? "on" : "off") + ", hinge " + (enabled("Hinge") ? "on" : "off") +
                       (On<physics::RigidBody>("Door").isKinematic ? ", kinematic" : ", loose") + ", sizzle " +
                       (On<audio::AudioSource>("Sizzle").Enabled() ? "on" : "off"));
    };
    Step(3);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(enabled("Shell"));

    Find("Broken").SetActive(true);
    Step();
    // The hinge was switched off and then on again; the pieces came before the sound.
    EXPECT_THAT(seen, ElementsAre("shell off, door on, hinge on, loose, sizzle off",
                                  "shell off, door on, hinge on, loose, sizzle off"));
    EXPECT_TRUE(On<audio::AudioSource>("Sizzle").IsPlaying());
    // Asserted because the next line counts back from the last root and needs both shards there.
    ASSERT_EQ(CountRoots("Shard"), 2);
    const engine::GameObject& first = World().Root(World().RootCount() - 2);
    ExpectNear(first.GetTransform().Position(), {1.0f, 2.0f, 3.0f}, 1e-6f);
    EXPECT_LT(engine::Angle(first.GetTransform().Rotation(), Quaternion::Euler({0, 90, 0})), 0.01f);

    // The door is loose now and falls.
    Step(10);
    EXPECT_LT(Find("Door").GetTransform().Position().y, 5.0f);

    Find("Broken").SetActive(false);
    Step();
    Find("Broken").SetActive(true);
    Step();
    EXPECT_EQ(CountRoots("Shard"), 2);
    // The hook refers to locals of this test and would outlive them.
    Witness::OnCreated() = nullptr;
}

// --- Authored mistakes ------------------------------------------------------------------------------

struct MistakeCase {
    const char* what;
    // Pasted into the scene behind Flowchart and Master, so a case may refer to either.
    const char* objects;
    const char* message;
};

void PrintTo(const MistakeCase& c, std::ostream* out) { *out << c.what; }

class AuthoredMistake : public OvenPartsTest, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(AuthoredMistake, StopsTheLoadNamingTheField) {
    // Makes the name Coin resolvable, so that a case fails for its own mistake and not for a
    // missing template.
    test.AddTemplate("Coin", R"({ "object": { "name": "Coin", "tag": "Coin" } })");
    test.AddScene("Bad",
                  std::string(R"({ "objects": [ { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
        { "name": "Master", "components": [ { "type": "GameMaster", "fields": { "flowchart": "Flowchart" } } ] }, )") +
                      GetParam().objects + " ] }");
    const std::string error = test.LoadScene("Bad");
    // LoadScene returns an empty text on success, in which nothing is found, so a load that goes
    // through also fails here.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The two target cases each leave out one reference and give the other, so that both are shown to
// be required. Cooking from 2 to 1 is reported on maxDuration, and a null list entry with its
// index.
INSTANTIATE_TEST_SUITE_P(
    Content, AuthoredMistake,
    ::testing::Values(
        MistakeCase{
            "a target without its coin",
            R"({ "name": "Target", "components": [ { "type": "MicrowaveableTarget", "fields": { "gameMaster": "Master" } } ] })",
            "field \"objectToSpawn\""},
        MistakeCase{
            "a target without the controller",
            R"({ "name": "Target", "components": [ { "type": "MicrowaveableTarget", "fields": { "objectToSpawn": "Coin" } } ] })",
            "field \"gameMaster\""},
        MistakeCase{"a thrower without the controller",
                    R"({ "name": "Thrower", "components": [ { "type": "Thrower" } ] })", "field \"gameMaster\""},
        MistakeCase{"a reaction whose cooking time ends before it starts",
                    R"({ "name": "Pop", "components": [ { "type": "MicrowaveableParameters", "fields": {
                        "minDuration": 2, "maxDuration": 1 } } ] })",
                    "field \"maxDuration\""},
        MistakeCase{
            "an item with an empty reaction slot",
            R"({ "name": "Item", "components": [ { "type": "Microwaveable", "fields": { "parameters": [null] } } ] })",
            "field \"parameters[0]\""},
        MistakeCase{
            "a broken-oven piece with nowhere to go",
            R"({ "name": "Piece", "components": [ { "type": "ObjectToInstantiate", "fields": { "template": "Coin" } } ] })",
            "field \"at\""}));

}  // namespace
