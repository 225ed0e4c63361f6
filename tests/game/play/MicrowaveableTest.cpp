/*
 * Checks how a microwaved item reacts: after a cooking time drawn from its range it runs its
 * to-dos, each with its own chance, and it can burn, darken and pass the fire on. LoadItem builds
 * a scene around one switched-off item; a test queues the random draws and switches the item on.
 * The draws are taken in a fixed order, the cooking time first and then those for the to-dos, so
 * the queue must follow it. Results are read from the created "Spark" children, the flowchart's
 * messages and the fire tally.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/play/FireManager.h"
#include "game/play/Microwaveable.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/play/OvenWorld.h"

namespace {

using engine::Color;
using testing::ElementsAre;
using testing::IsEmpty;

/// Items in a scene with a fire tally; the spark template is what reactions create.
class MicrowaveableTest : public play_testing::OvenWorld {
protected:
    // The template must be known before a scene that creates it runs. Its offset and turn are not
    // zero, so a test can tell whether a copy keeps them.
    void SetUp() override {
        test.AddTemplate("Spark",
                         R"({ "object": { "name": "Spark", "position": [0, 0.3, 0], "rotation": [0, 45, 0] } })");
    }

    /// An inert item with a flowchart and one reaction of the given cooking times and to-dos; each
    /// to-do is a JSON object of fields.
    void LoadItem(const std::string& itemFields, float minDuration, float maxDuration,
                  const std::vector<std::string>& toDos) {
        std::string paths, children;
        for (std::size_t i = 0; i < toDos.size(); ++i) {
            const std::string name = "ToDo" + std::to_string(i);
            paths += (i == 0 ? "\"Item/" : ", \"Item/") + name + "\"";
            children += std::string(i == 0 ? "" : ", ") + R"({ "name": ")" + name +
                        R"(", "components": [ { "type": "MicrowaveableInnerParameters", "fields": )" + toDos[i] +
                        " } ] }";
        }
        // itemFields is pasted right after the "fireManager" entry, so it is either empty or
        // starts with a comma. The item is loaded disabled, which leaves a test time to queue its
        // draws.
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Fire", "components": [ { "type": "FireManager" } ] },
            { "name": "Item", "tag": "Microwaveable", "components": [ { "type": "Flowchart" },
                { "type": "MicrowaveableParameters", "fields": { "minDuration": )" +
                           std::to_string(minDuration) + R"(, "maxDuration": )" + std::to_string(maxDuration) +
                           R"(, "toDos": [)" + paths + R"(] } },
                { "type": "Microwaveable", "enabled": false, "fields": { "parameters": ["Item"],
                  "fireManager": "Fire" )" +
                           itemFields + R"( } } ],
              "children": [ )" +
                           children + R"( ] }
        ] })");
        Step();  // the scene's first frame; the item stays inert
    }

    game::Microwaveable& Item() { return On<game::Microwaveable>("Item"); }
    void SwitchOn() { Item().SetEnabled(true); }
    std::vector<std::string> Messages() { return On<flowchart::Flowchart>("Item").ReceivedMessages(); }
    // Counts only direct children named "Spark", so the to-do objects, which are children of the
    // item as well, do not add to it.
    int Sparks(std::string_view path = "Item") {
        int count = 0;
        const engine::GameObject& item = Find(path);
        for (std::size_t i = 0; i < item.ChildCount(); ++i) {
            count += item.Child(i).Name() == "Spark" ? 1 : 0;
        }
        return count;
    }
    float Tally() { return On<game::FireManager>("Fire").fireAmount; }
};

struct ChanceCase {
    float chance;
    float draw;
    bool happens;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter, in place of the raw
// bytes of the struct.
void PrintTo(const ChanceCase& c, std::ostream* out) { *out << "chance " << c.chance << ", draw " << c.draw; }

class ToDoChance : public MicrowaveableTest, public ::testing::WithParamInterface<ChanceCase> {};

// The range of 0 to 0 takes the cooking time out of the question. The first queued draw goes to
// that time and the second is held against the to-do's chance, which decides about the objects and
// the messages together.
TEST_P(ToDoChance, HappensWhenTheChanceReachesTheDraw) {
    const ChanceCase& c = GetParam();
    LoadItem("", 0.0f, 0.0f,
             {R"({ "chance": )" + std::to_string(c.chance) +
              R"(, "objectsToInstantiate": ["Spark"], "messagesToSend": ["Pop", "Fizz"] })"});
    // A cooking time of 0 fires on the first step after switching on.
    Random().Float(0.0f).Float(c.draw);
    SwitchOn();
    Step();
    EXPECT_EQ(Sparks(), c.happens ? 1 : 0);
    if (c.happens) {
        EXPECT_THAT(Messages(), ElementsAre("Pop", "Fizz"));
        // The copy hangs under the item, and its local position and rotation must still be those
        // of the template.
        const engine::Transform& spark = Find("Item/Spark").GetTransform();
        play_testing::ExpectNear(spark.LocalPosition(), {0.0f, 0.3f, 0.0f}, 1e-6f);
        EXPECT_LT(engine::Angle(spark.LocalRotation(), engine::Quaternion::Euler({0, 45, 0})), 0.01f);
    } else {
        EXPECT_THAT(Messages(), IsEmpty());
    }

    // Fired once: no further draws, nothing more made.
    Step(20);
    EXPECT_TRUE(Random().Exhausted());
    EXPECT_EQ(Sparks(), c.happens ? 1 : 0);
}

// The comparison includes equality: a chance of 0 still happens on a draw of exactly 0 but not on
// 0.001, and a chance of 0.5 happens on 0.5 but not on 0.51.
INSTANTIATE_TEST_SUITE_P(Draws, ToDoChance,
                         ::testing::Values(ChanceCase{1.0f, 1.0f, true}, ChanceCase{0.0f, 0.0f, true},
                                           ChanceCase{0.0f, 0.001f, false}, ChanceCase{0.5f, 0.5f, true},
                                           ChanceCase{0.5f, 0.51f, false}));

// A frame lasts 0.02 s. The drawn 0.095 s lies between the 0.08 s reached after four frames and
// the 0.1 s after five, so the reaction must come with the fifth. Had the ten frames before
// switching on counted, it would come at once.
TEST_F(MicrowaveableTest, TheCookingTimeIsDrawnOnceAndCountedFromSwitchingOn) {
    LoadItem("", 0.05f, 1.0f, {R"({ "objectsToInstantiate": ["Spark"] })"});
    Step(10);  // inert: nothing counted, nothing drawn
    EXPECT_EQ(Item().Duration(), 0.0f);

    Random().Float(0.095f);
    SwitchOn();
    Step(4);  // 0.08 s of cooking
    EXPECT_EQ(Sparks(), 0);
    // Queued only now, since the to-do's own draw is taken when the cooking time is up. Before
    // that frame the queue holds nothing.
    Random().Float(0.5f);
    Step();  // 0.1 s
    EXPECT_EQ(Sparks(), 1);
    EXPECT_TRUE(Random().Exhausted());
}

// The parameter says whether the item is already burning when it is switched on.
class FireToDo : public MicrowaveableTest, public ::testing::WithParamInterface<bool> {};

// Two to-dos start a fire and one does not. A fire to-do that meets a burning item is dropped with
// its objects, its messages and its share of the tally, while the plain one goes ahead either way.
TEST_P(FireToDo, OnABurningItemIsSkippedWhole) {
    const bool alreadyBurning = GetParam();
    LoadItem(std::string(R"(, "fireAmount": 2.5, "onFire": )") + (alreadyBurning ? "true" : "false"), 0.0f, 0.0f,
             {R"({ "isFire": true, "objectsToInstantiate": ["Spark"], "messagesToSend": ["Flames"] })",
              R"({ "isFire": true, "objectsToInstantiate": ["Spark"], "messagesToSend": ["More flames"] })",
              R"({ "messagesToSend": ["Smoke"] })"});
    // One draw for the cooking time and one for each of the three to-dos.
    Random().Float(0.0f).Float(0.5f).Float(0.5f).Float(0.5f);
    SwitchOn();
    Step();
    EXPECT_TRUE(Item().onFire);
    if (alreadyBurning) {
        EXPECT_THAT(Messages(), ElementsAre("Smoke"));
        EXPECT_EQ(Sparks(), 0);
        EXPECT_EQ(Tally(), 0.0f);
    } else {
        // The second fire to-do meets an item the first one set on fire.
        EXPECT_THAT(Messages(), ElementsAre("Flames", "Smoke"));
        EXPECT_EQ(Sparks(), 1);
        // The item's fire amount is counted once; with both fire to-dos at work it would be 5.
        EXPECT_EQ(Tally(), 2.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Burning, FireToDo, ::testing::Bool());

// The item's two materials start red and green and both must turn the same grey, so the darkening
// does not depend on the colour a material had. It reaches an active child as well, while the
// inactive one keeps its colour.
TEST_F(MicrowaveableTest, ABurningItemDarkensToBlackOverItsBurnDurationThenIsLeftAlone) {
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Item", "components": [
            { "type": "MeshRenderer", "fields": { "materialColors": [[1, 0, 0, 1], [0, 1, 0, 1]] } },
            { "type": "Microwaveable", "enabled": false, "fields": { "onFire": true } } ],
          "children": [ { "name": "Lid", "components": [ { "type": "MeshRenderer" } ] },
                        { "name": "Hidden", "active": false, "components": [ { "type": "MeshRenderer" } ] } ] }
    ] })");
    Item().SetEnabled(true);
    // A frame of 0.125 s is exact in binary, so 36 of them make 4.5 s without rounding and the
    // grey can be compared for equality with 0.5.
    Step(36, 0.125f);  // 4.5 s of a 9 s burn
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_THAT(On<render::MeshRenderer>("Item").materialColors, ElementsAre(grey, grey));
    EXPECT_THAT(On<render::MeshRenderer>("Item/Lid").materialColors, ElementsAre(grey));
    EXPECT_THAT(On<render::MeshRenderer>("Item/Hidden").materialColors, ElementsAre(Color{}));

    // 73 frames in all, or 9.125 s, just past the end of the burn.
    Step(37, 0.125f);
    EXPECT_THAT(On<render::MeshRenderer>("Item/Lid").materialColors, ElementsAre(Color{0, 0, 0, 1}));
    // Painted red after the burn has ended: if the item still wrote its colour, the next frame
    // would turn the lid black again.
    On<render::MeshRenderer>("Item/Lid").materialColors = {Color{1, 0, 0, 1}};
    Step(1, 0.125f);
    EXPECT_THAT(On<render::MeshRenderer>("Item/Lid").materialColors, ElementsAre(Color{1, 0, 0, 1}));
}

TEST_F(MicrowaveableTest, FireSpreadsThroughTheTriggerVolumeOnlyToItemsThatCanCatchIt) {
    // A burning torch whose trigger volume reaches three items around it; a loaf far away touches
    // only a shelf.
    const std::string body = R"({ "type": "RigidBody", "fields": { "useGravity": false } },
                                { "type": "SphereCollider", "fields": { "radius": 0.25 } })";
    // The torch's trigger has radius 1, and the pan, pot and ice sit 0.6 away with colliders of
    // radius 0.25, so all three overlap it. Gravity is off to keep them there. The loaf, 5 away,
    // has a trigger of its own that reaches the shelf, which is no item. The pan is disabled, the
    // pot enabled, and the ice refuses fire.
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Fire", "components": [ { "type": "FireManager", "fields": { "fireAmount": 7 } } ] },
        { "name": "Torch", "components": [ )" +
                       body + R"(,
            { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
            { "type": "Microwaveable", "enabled": false, "fields": { "onFire": true } } ] },
        { "name": "Pan", "position": [0.6, 0, 0], "components": [ )" +
                       body + R"(, { "type": "Flowchart" },
            { "type": "Microwaveable", "enabled": false, "fields": { "fireManager": "Fire", "fireAmount": 2,
              "onFireObjectsToInstantiate": ["Spark"], "onFireMessagesToSend": ["Burn"] } } ] },
        { "name": "Pot", "position": [0, 0, 0.6], "components": [ )" +
                       body + R"(, { "type": "Flowchart" },
            { "type": "Microwaveable", "fields": { "fireManager": "Fire", "fireAmount": 3,
              "onFireObjectsToInstantiate": ["Spark"], "onFireMessagesToSend": ["Burn", "Crackle"] } } ] },
        { "name": "Ice", "position": [-0.6, 0, 0], "components": [ )" +
                       body + R"(,
            { "type": "Microwaveable", "fields": { "canReceiveFire": false, "fireManager": "Fire" } } ] },
        { "name": "Loaf", "position": [5, 0, 0], "components": [ )" +
                       body + R"(,
            { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
            { "type": "Microwaveable", "fields": { "fireManager": "Fire" } } ] },
        { "name": "Shelf", "position": [5.6, 0, 0], "components": [ { "type": "BoxCollider", "fields": { "size": [0.2, 0.2, 0.2] } } ] }
    ] })");
    // A single frame has to carry the fire from the torch to its neighbours.
    Step();

    // The pan caught fire while still inert: its objects came, but it has no flowchart yet.
    EXPECT_TRUE(On<game::Microwaveable>("Pan").onFire);
    EXPECT_EQ(Sparks("Pan"), 1);
    EXPECT_THAT(On<flowchart::Flowchart>("Pan").ReceivedMessages(), IsEmpty());
    EXPECT_TRUE(On<game::Microwaveable>("Pot").onFire);
    // The pot is enabled and so gets both parts of the reaction, the object and the messages in
    // their listed order, where the pan gets the object alone.
    EXPECT_EQ(Sparks("Pot"), 1);
    EXPECT_THAT(On<flowchart::Flowchart>("Pot").ReceivedMessages(), ElementsAre("Burn", "Crackle"));
    // The ice lies as near to the torch as the pan does, so only its own setting keeps it from
    // burning.
    EXPECT_FALSE(On<game::Microwaveable>("Ice").onFire);
    EXPECT_FALSE(On<game::Microwaveable>("Loaf").onFire);
    // 2 from the pan and 3 from the pot; the 7 written in the scene is not part of the sum.
    EXPECT_EQ(On<game::FireManager>("Fire").fireAmount, 5.0f);  // the scene's tally starts at 0

    // Staying in contact sets nothing on fire twice.
    Step(5);
    // One spark each for the pan and the pot, the same as after the first frame.
    EXPECT_EQ(Sparks("Pan") + Sparks("Pot"), 2);
    EXPECT_EQ(On<game::FireManager>("Fire").fireAmount, 5.0f);
}

}  // namespace
