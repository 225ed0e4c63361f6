/*
 * Tests flowcharts: components that start a block by message name and run the commands held on
 * that block's scene object. The fixture puts a "Log" probe beside a flowchart called "Story", and
 * commands write to the probe, so its list of calls shows what ran and in what order. A message
 * runs its block within the SendMessage call up to the first command that has to wait, and
 * stepping the world carries it on from there. Later tests cover nested messages, very long
 * chains, templates, and scene files whose faults must stop the load.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/flowchart/Flowchart.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using flowchart::Flowchart;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::Probe;

// A call of Probe.Say on "Log", as a command.
std::string Say(const std::string& line) {
    // The text is pasted into the JSON as it is, so it must not hold quotes or backslashes.
    return R"({ "type": "Call", "fields": { "calls": [ { "target": "Log", "component": "Probe", "operation": "Say",
               "argument": ")" +
           line + R"(" } ] } })";
}

class FlowchartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations have to come before a scene is loaded, because its JSON names the
        // component types by string.
        engine::Registry::Global().Register<Probe>();
        flowchart::RegisterFlowchartTypes();
    }

    /// A scene with a "Log" probe and a flowchart whose blocks are given as JSON objects.
    void LoadFlowchart(const std::string& blocks, const std::string& blockPaths) {
        // Both arguments are raw JSON pieces with their own commas. The blocks become children of
        // "Story", which is why the paths that list them begin with "Story/".
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Log", "components": [ { "type": "Probe" } ] },
            { "name": "Story", "components": [ { "type": "Flowchart", "fields": { "blocks": [)" +
                           blockPaths + R"(] } } ], "children": [)" + blocks + "] } ] }");
    }

    // Looked up afresh on each call, so it follows a scene change. The scene must hold a "Story"
    // object with a flowchart, as the result is dereferenced unchecked.
    Flowchart& Story() { return *test.Find("Story").GetComponent<Flowchart>(); }
    std::vector<std::string>& Said() { return test.Find("Log").GetComponent<Probe>()->calls; }

    testing_support::TestWorld test;
};

TEST_F(FlowchartTest, ABlockRunsOverFramesAndGameTimeWaitsFollowTheSpeedButRealTimeWaitsDoNot) {
    LoadFlowchart(R"({ "name": "Intro", "components": [ )" + Say("a") +
                      R"(, { "type": "Wait", "fields": { "duration": 1 } }, )" + Say("b") +
                      R"(, { "type": "Wait", "fields": { "duration": 1, "realTime": true } }, )" + Say("c") + "] }",
                  R"("Story/Intro")");
    // At speed 2 a frame of 0.02 s counts as 0.04 s of game time. That shortens the first wait and
    // must leave the second, real-time one alone.
    test.World().SetGameSpeed(2.0f);

    Story().SendMessage("Intro");
    EXPECT_THAT(Said(), ElementsAre("Say a")) << "runs at once up to its first wait";
    EXPECT_TRUE(Story().IsRunning("Intro"));

    // 24 frames make 0.96 s of game time, just short of the wait.
    test.Step(24);
    EXPECT_THAT(Said(), ElementsAre("Say a"));
    test.Step(1);  // 25 frames of 0.02 s real time at speed 2: one second of game time
    EXPECT_THAT(Said(), ElementsAre("Say a", "Say b"));

    // 49 frames make 0.98 s of real time, again one frame short.
    test.Step(49);
    EXPECT_THAT(Said(), ElementsAre("Say a", "Say b"));
    test.Step(1);  // real-time wait: a full 50 frames despite the speed
    EXPECT_THAT(Said(), ElementsAre("Say a", "Say b", "Say c"));
    EXPECT_FALSE(Story().IsRunning("Intro"));
    EXPECT_THAT(Story().ExecutedCommands(),
                ElementsAre("Intro: Call", "Intro: Wait", "Intro: Call", "Intro: Wait", "Intro: Call"));
}

TEST_F(FlowchartTest, UnknownAndRepeatedMessagesAreLoggedAndStartNothing) {
    LoadFlowchart(R"({ "name": "Intro", "components": [ )" + Say("a") +
                      R"(, { "type": "Wait", "fields": { "duration": 1 } }, )" + Say("b") + "] }",
                  R"("Story/Intro")");
    Story().SendMessage("Intro");
    // Ten frames are 0.2 s, so the block is still inside its one-second wait when the same message
    // comes again.
    test.Step(10);
    Story().SendMessage("Intro");
    Story().SendMessage("Outro");

    EXPECT_TRUE(test.Log().Contains("Flowchart \"Story\": block \"Intro\" is already running"));
    EXPECT_TRUE(test.Log().Contains("Flowchart \"Story\": no block for message \"Outro\""));
    test.Step(100);
    EXPECT_THAT(Said(), ElementsAre("Say a", "Say b")) << "no second copy ran";
    // Messages are recorded as they arrive, including the one refused as already running and the
    // one that matches no block.
    EXPECT_THAT(Story().ReceivedMessages(), ElementsAre("Intro", "Intro", "Outro"));

    Story().SendMessage("Intro");  // finished blocks start again
    EXPECT_THAT(Said(), ElementsAre("Say a", "Say b", "Say a"));
}

TEST_F(FlowchartTest, CommandsReachOperationsObjectsComponentsAndOtherBlocks) {
    // "Door" is a child of "Story" but is missing from the list of blocks, so it serves only as a
    // target for SetActive.
    LoadFlowchart(R"(
        { "name": "Start", "components": [
            { "type": "Call", "fields": { "calls": [
                { "target": "Log", "component": "Probe", "operation": "Add", "argument": 5 } ] } },
            { "type": "SetActive", "fields": { "target": "Story/Door", "active": false } },
            { "type": "SetEnabled", "fields": { "target": "Log", "component": "Probe", "enabled": false } },
            { "type": "SendMessage", "fields": { "message": "Next" } },
            { "type": "Stop" },
            )" + Say("never") +
                      R"( ] },
        { "name": "Next", "components": [ )" +
                      Say("next") + R"( ] },
        { "name": "Door" })",
                  R"("Story/Start", "Story/Next")");
    Story().SendMessage("Start");

    const Probe& log = *test.Find("Log").GetComponent<Probe>();
    EXPECT_EQ(log.count, 5);
    EXPECT_FALSE(test.Find("Story/Door").ActiveSelf());
    EXPECT_FALSE(log.Enabled());
    // "Say next" arrives although the probe was disabled before it, so being disabled does not
    // keep a component from being called. The command after Stop leaves no entry.
    EXPECT_THAT(log.calls, ElementsAre("Add 5", "Say next"));
    EXPECT_FALSE(Story().IsRunning("Start"));
}

// A command that sends message to the flowchart on object, or to its own one when object is empty.
std::string Send(const std::string& message, const std::string& object = "") {
    // With no object given the field is left out entirely, and the command then addresses the
    // flowchart it belongs to.
    const std::string to = object.empty() ? "" : R"("flowchart": ")" + object + R"(", )";
    return R"({ "type": "SendMessage", "fields": { )" + to + R"("message": ")" + message + R"(" } })";
}

TEST_F(FlowchartTest, ASentBlockRunsBeforeItsSenderGoesOnAndMessagesOfOneCommandArriveInTheOrderSent) {
    // The letters follow the expected order. Start says a and sends Middle, which says b, sends
    // Far on the other flowchart for c, and says d before Start goes on with e. One Call then
    // sends Late1 and Late2, whose f and g come before Start's h.
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Log", "components": [ { "type": "Probe" } ] },
        { "name": "Other", "components": [ { "type": "Flowchart", "fields": { "blocks": ["Other/Far"] } } ],
          "children": [ { "name": "Far", "components": [ )" +
                       Say("c") + R"( ] } ] },
        { "name": "Story", "components": [ { "type": "Flowchart", "fields": {
            "blocks": ["Story/Start", "Story/Middle", "Story/Late1", "Story/Late2"] } } ],
          "children": [
            { "name": "Start", "components": [ )" +
                       Say("a") + ", " + Send("Middle") + ", " + Say("e") + R"(,
                { "type": "Call", "fields": { "calls": [
                    { "target": "Story", "component": "Flowchart", "operation": "SendMessage", "argument": "Late1" },
                    { "target": "Story", "component": "Flowchart", "operation": "SendMessage", "argument": "Late2" } ] } },
                )" + Say("h") +
                       R"( ] },
            { "name": "Middle", "components": [ )" +
                       Say("b") + ", " + Send("Far", "Other") + ", " + Say("d") + R"( ] },
            { "name": "Late1", "components": [ )" +
                       Say("f") + R"( ] },
            { "name": "Late2", "components": [ )" +
                       Say("g") + R"( ] } ] } ] })");
    Story().SendMessage("Start");
    EXPECT_THAT(Said(), ElementsAre("Say a", "Say b", "Say c", "Say d", "Say e", "Say f", "Say g", "Say h"));
    // No frame has been stepped, so the blocks must have ended within the one SendMessage call
    // above.
    for (const char* block : {"Start", "Middle", "Late1", "Late2"}) {
        EXPECT_FALSE(Story().IsRunning(block)) << block;
    }
}

TEST_F(FlowchartTest, ABlockThatComesBackToItsSenderFindsItRunningAndTheChainEnds) {
    // Ping starts Pong and is held until it ends. Pong's message back finds Ping still running and
    // is refused, so Pong carries on with its own line first and Ping follows.
    LoadFlowchart(R"({ "name": "Ping", "components": [ )" + Send("Pong") + ", " + Say("ping") + R"( ] },
                     { "name": "Pong", "components": [ )" +
                      Send("Ping") + ", " + Say("pong") + " ] }",
                  R"("Story/Ping", "Story/Pong")");
    Story().SendMessage("Ping");
    EXPECT_TRUE(test.Log().Contains("Flowchart \"Story\": block \"Ping\" is already running"));
    EXPECT_THAT(Said(), ElementsAre("Say pong", "Say ping"));
    EXPECT_FALSE(Story().IsRunning("Ping"));
    EXPECT_FALSE(Story().IsRunning("Pong"));
}

TEST_F(FlowchartTest, TheStartMessageRunsItsBlockBeforeTheFirstFrame) {
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Log", "components": [ { "type": "Probe" } ] },
        { "name": "Story", "components": [ { "type": "Flowchart",
            "fields": { "blocks": ["Story/Begin", "Story/Other"], "startMessage": "Begin" } } ],
          "children": [ { "name": "Begin", "components": [ )" +
                       Say("begun") + R"( ] }, { "name": "Other", "components": [ )" + Say("other") + "] } ] } ] }");
    EXPECT_TRUE(Said().empty()) << "not while the scene loads";
    // Three frames, not one, so that a start message sent again on a later frame would show as a
    // second entry.
    test.Step(3);
    EXPECT_THAT(Said(), ElementsAre("Say begun"));
    EXPECT_THAT(Story().ReceivedMessages(), ElementsAre("Begin"));

    // The start message is checked against the blocks during the load, so a name without a block
    // fails there and not on the first frame.
    test.AddScene("Bad", R"({ "objects": [ { "name": "Story", "components": [
        { "type": "Flowchart", "fields": { "blocks": [], "startMessage": "Begin" } } ] } ] })");
    EXPECT_THAT(test.LoadScene("Bad"), HasSubstr("field \"startMessage\": no block is called \"Begin\""));
}

TEST_F(FlowchartTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    test.AddScene("Menu", R"({ "objects": [ { "name": "Title" } ] })");
    LoadFlowchart(R"({ "name": "Leave", "components": [ { "type": "LoadScene", "fields": { "scene": "Menu" } } ] })",
                  R"("Story/Leave")");
    Story().SendMessage("Leave");
    // The command only asks for the load, so the old scene is still current after the message
    // returns. "Inline1" is the name the test world gave the scene loaded from text.
    EXPECT_EQ(test.World().SceneName(), "Inline1") << "not yet";
    test.Step();
    EXPECT_EQ(test.World().SceneName(), "Menu");
    EXPECT_NE(test.World().Find("Title"), nullptr);
}

TEST_F(FlowchartTest, MoveObjectGlidesOverItsDurationAndHoldsTheBlock) {
    // The destination is another object, "Mark", and the target takes on its rotation as well as
    // its position.
    LoadFlowchart(R"(
        { "name": "Slide", "components": [
            { "type": "MoveObject", "fields": { "target": "Log", "destination": "Story/Mark", "duration": 1 } },
            )" + Say("arrived") +
                      R"( ] },
        { "name": "Mark", "position": [10, 0, 0], "rotation": [0, 90, 0] })",
                  R"("Story/Slide")");
    Story().SendMessage("Slide");
    // 25 frames of 0.02 s are half of the duration, so the probe is halfway to x = 10. Its block
    // has not yet reached the command after the move.
    test.Step(25);
    EXPECT_NEAR(test.Find("Log").GetTransform().Position().x, 5.0f, 1e-3f);
    EXPECT_TRUE(Said().empty());
    test.Step(25);
    EXPECT_NEAR(test.Find("Log").GetTransform().Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(test.Find("Log").GetTransform().Rotation().EulerAngles().y, 90.0f, 1e-2f);
    EXPECT_THAT(Said(), ElementsAre("Say arrived"));
}

TEST_F(FlowchartTest, AFlowchartOnATemplateRunsEachCopysOwnBlocks) {
    // The paths begin with the template's own name and must resolve inside each copy. The block's
    // object is inactive, which does not stop its commands from running when the message comes.
    test.AddTemplate("Popcorn", R"({ "object": {
        "components": [ { "type": "Probe" }, { "type": "Flowchart", "fields": { "blocks": ["Popcorn/Pop"] } } ],
        "children": [ { "name": "Pop", "active": false, "components": [ { "type": "Call", "fields": { "calls": [
            { "target": "Popcorn", "component": "Probe", "operation": "Add", "argument": 1 } ] } } ] } ] } })");
    engine::TemplateRef popcorn = test.Template("Popcorn");
    engine::GameObject& first = *test.World().Instantiate(*popcorn, {}, engine::Quaternion::Identity());
    engine::GameObject& second = *test.World().Instantiate(*popcorn, {}, engine::Quaternion::Identity());

    // The message goes to the first copy alone, so the second copy's count must stay at zero.
    first.GetComponent<Flowchart>()->SendMessage("Pop");
    EXPECT_EQ(first.GetComponent<Probe>()->count, 1);
    EXPECT_EQ(second.GetComponent<Probe>()->count, 0);
}

// One case of the long-chain test: how many blocks follow one another and how each starts the
// next.
struct Chain {
    int blocks;
    bool throughCall;  ///< each link calls the flowchart's operation instead of sending by command
};

// GoogleTest finds this function by the argument's type, so it has to stay in the same namespace
// as the struct. It makes a failing case readable.
void PrintTo(const Chain& c, std::ostream* out) { *out << c.blocks << (c.throughCall ? " calls" : " commands"); }

class LongChain : public FlowchartTest, public ::testing::WithParamInterface<Chain> {};

// Blocks sit in groups: a single list of tens of thousands of siblings would make the load slow, not the run.
TEST_P(LongChain, RunsToItsEndInOneGoWithoutDeepeningTheStack) {
    constexpr int kGroup = 200;
    const Chain chain = GetParam();
    std::string blocks;
    std::string paths;
    // Runs once for each started group of 200, so 20000 blocks give 100 groups and 50000 give 250.
    // A remainder would get a shorter group of its own, cut off by the min below.
    for (int group = 0; group * kGroup < chain.blocks; ++group) {
        blocks +=
            std::string(group == 0 ? "" : ",") + R"({ "name": "G)" + std::to_string(group) + R"(", "children": [)";
        for (int i = group * kGroup; i < std::min(chain.blocks, (group + 1) * kGroup); ++i) {
            const std::string next = "L" + std::to_string(i + 1);
            // The last block says "end" and each earlier one messages its successor: L0 starts L1,
            // and with 20000 blocks L19999 speaks. One line in the probe therefore proves that the
            // whole chain was run.
            std::string link =
                i + 1 == chain.blocks ? Say("end")
                : chain.throughCall
                    ? R"({ "type": "Call", "fields": { "calls": [ { "target": "Story", "component": "Flowchart",
                                        "operation": "SendMessage", "argument": ")" +
                          next + R"(" } ] } })"
                    : Send(next);
            blocks += std::string(i == group * kGroup ? "" : ",") + R"({ "name": "L)" + std::to_string(i) +
                      R"(", "components": [)" + link + "] }";
            // The paths form a single list across the groups, so only the very first goes without
            // a comma. The block objects above start a new list in each group and test for the
            // group's first member.
            paths += std::string(i == 0 ? "" : ",") + R"("Story/G)" + std::to_string(group) + "/L" + std::to_string(i) +
                     "\"";
        }
        blocks += "] }";
    }
    LoadFlowchart(blocks, paths);

    Story().SendMessage("L0");
    // The chain has finished before any frame is stepped. If a block ran its successor by a nested
    // call, 50000 links would nest that deep on the stack.
    EXPECT_THAT(Said(), ElementsAre("Say end"));
    // Blocks are numbered from zero, so the last message is one less than the count.
    EXPECT_EQ(Story().ReceivedMessages().back(), "L" + std::to_string(chain.blocks - 1));
    EXPECT_FALSE(Story().IsRunning("L0"));
    test.Step();
    Story().SendMessage("L0");  // every run of the chain has ended, so it starts again
    EXPECT_THAT(Said(), ElementsAre("Say end", "Say end"));
}

// The long chain is run both ways because a SendMessage command and a Call of the flowchart's
// operation can take different paths to the next block.
INSTANTIATE_TEST_SUITE_P(Cases, LongChain,
                         ::testing::Values(Chain{20000, false}, Chain{50000, false}, Chain{50000, true}));

// One faulty block and the error it must cause.
struct BadBlock {
    const char* what;
    // The JSON of a single component, placed as the sole command of the block "Intro".
    const char* block;
    // A part of the expected error, not the whole of it, so a case can check just the place and
    // reason that matter to it.
    const char* message;
};

void PrintTo(const BadBlock& c, std::ostream* out) { *out << c.what; }

class BadFlowchartFile : public ::testing::TestWithParam<BadBlock> {};

TEST_P(BadFlowchartFile, StopsTheLoadNamingBlockCommandAndArgument) {
    engine::Registry::Global().Register<Probe>();
    flowchart::RegisterFlowchartTypes();
    testing_support::TestWorld test;
    // Added by name and loaded separately, so that LoadScene returns the error text for the check
    // below and the text can name the scene's file.
    test.AddScene("Bad", std::string(R"({ "objects": [ { "name": "Story", "components": [
        { "type": "Flowchart", "fields": { "blocks": ["Story/Intro"] } } ], "children": [
        { "name": "Intro", "components": [ )") +
                             GetParam().block + "] } ] } ] }");
    EXPECT_THAT(test.LoadScene("Bad"), HasSubstr(GetParam().message));
}

// The cases fail at different points: a value out of range, a value of the wrong kind, an unknown
// type name, and a required field left out. The last one uses Probe, which is registered and would
// load by itself, so the error has to come from the flowchart examining what its block holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFlowchartFile,
    ::testing::Values(
        BadBlock{
            "negative wait", R"({ "type": "Wait", "fields": { "duration": -1 } })",
            "scenes/Bad.json: object \"Story/Intro\", component \"Wait\": field \"duration\": must not be negative"},
        BadBlock{"wait of the wrong kind", R"({ "type": "Wait", "fields": { "duration": "soon" } })",
                 "object \"Story/Intro\", component \"Wait\", field \"duration\": expected"},
        BadBlock{"unknown component type",
                 R"({ "type": "SetEnabled", "fields": { "target": "Story", "component": "Nope" } })",
                 "component \"SetEnabled\": field \"component\": unknown component type \"Nope\""},
        BadBlock{"missing target", R"({ "type": "SetActive" })",
                 "component \"SetActive\": field \"target\": must name an object"},
        BadBlock{"empty message", R"({ "type": "SendMessage" })", "field \"message\": must not be empty"},
        BadBlock{"not a command", R"({ "type": "Probe" })",
                 "component \"Flowchart\": field \"blocks[0]\": block \"Intro\" holds Probe, which is not a flowchart "
                 "command"}));

}  // namespace
