/*
 * Runs scene events, one loaded from scene JSON and one built in code, and reads back which calls
 * arrived. The first test removes targets after loading, so the event has to pass over the dead
 * calls and still reach the later ones. The second has a call that lengthens the very list being
 * run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::ElementsAre;
using testing_support::Probe;

class SceneEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Registry::Global().Register<Probe>();
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Button", "components": [ { "type": "Probe", "fields": { "onPoke": [
                { "target": "Lamp", "component": "Probe", "operation": "Add", "argument": 2 },
                { "target": "Gone", "component": "Probe", "operation": "Poke" },
                { "target": "Plain", "component": "Probe", "operation": "Poke" },
                { "target": "Lamp", "component": "Probe", "operation": "Say", "argument": "on" } ] } } ] },
            { "name": "Lamp", "components": [ { "type": "Probe" } ] },
            { "name": "Gone", "components": [ { "type": "Probe" } ] },
            { "name": "Plain", "components": [ { "type": "Probe" } ] } ] })");
    }

    Probe& ProbeOf(std::string_view path) { return *test.Find(path).GetComponent<Probe>(); }

    testing_support::TestWorld test;
};

TEST_F(SceneEventTest, CallsRunInOrderAndOnesWhoseTargetWentAreSkippedWithALogLine) {
    // The two removals differ: "Gone" loses its whole object, "Plain" keeps its object but loses
    // the Probe. Each has its own log line below.
    test.World().Destroy(test.Find("Gone"));
    engine::GameObject& plain = test.Find("Plain");
    test.World().Destroy(*plain.GetComponent<Probe>());
    test.Step();

    ProbeOf("Button").Poke();
    EXPECT_THAT(ProbeOf("Lamp").calls, ElementsAre("Add 2", "Say on"));
    EXPECT_EQ(ProbeOf("Lamp").count, 2);
    EXPECT_TRUE(test.Log().Contains("the object of Probe.Poke no longer exists"));
    EXPECT_TRUE(test.Log().Contains("\"Plain\" has no Probe for Probe.Poke"));
}

// Appends a call to itself each time it runs, up to a limit.
class EventGrower : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EventGrower";
    static void Describe(engine::TypeBuilder<EventGrower>& type) { type.Operation("Grow", &EventGrower::Grow); }

    engine::SceneEvent event;
    int runs = 0;

    void Grow() {
        // The first 19 runs each append one call and the 20th appends none, so one initial call
        // gives 20 runs. Without the limit the event would feed itself forever.
        if (++runs < 20) {
            event.AddCall(event.Calls().front());
        }
    }
};

TEST_F(SceneEventTest, CallsAddedWhileTheEventRunsAlsoRun) {
    engine::GameObject& object = test.World().CreateObject("Grower");
    auto& grower = object.AddComponent<EventGrower>();
    // The lookup comes after AddComponent because this test makes no Register call for
    // EventGrower, and the result is dereferenced unchecked.
    const engine::TypeInfo& type = *engine::Registry::Global().Find("EventGrower");
    grower.event.AddCall({object, &type, type.FindOperation("Grow"), {}});

    grower.event.Invoke();
    EXPECT_EQ(grower.runs, 20);
}

}  // namespace
