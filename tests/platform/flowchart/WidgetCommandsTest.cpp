/*
 * Runs flowchart blocks written as JSON in a small test world and checks what their commands do to
 * labels, images, sounds, a dialog panel and a camera. A test loads a scene whose object "Run"
 * carries the commands as components, starts them with SendMessage("Run"), then steps frames or
 * taps to move the block on. Commands run inside SendMessage until one has to wait, so some
 * results are checked before any frame. A frame is 0.02 s, which turns every expected delay into a
 * frame count. The last test only loads scenes, and expects each to be refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/Speaker.h"
#include "platform/flowchart/WidgetCommands.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using flowchart::Flowchart;
using testing::HasSubstr;

// Stands in for the game's text table. Index 7 gives "entry 7", which no literal text in these
// scenes equals, so a test can tell which source a line came from.
std::string EntryOfTable(int index) { return "entry " + std::to_string(index); }

/// A scene with a dialog panel, a label, an image, an audio source and one flowchart block "Run".
class WidgetCommandsTest : public ::testing::Test {
protected:
    // The types are registered first because the scenes name their components by type in JSON. The
    // text lookup is set through a free function, not on the world, so it outlasts a test unless
    // TearDown clears it.
    void SetUp() override {
        flowchart::RegisterFlowchartTypes();
        ui::RegisterUiTypes();
        audio::RegisterAudioTypes();
        flowchart::SetTextLookup(&EntryOfTable);
        audio_.Clips().Add({"ding", 0.5f});
        audio_.Clips().Add({"hum", 3.0f});
        test.World().AddSystem(input_);
        test.World().AddSystem(audio_);
    }

    // The two systems are declared after the test world and so are destroyed before it. Removing
    // them here keeps the world from holding systems that no longer exist.
    void TearDown() override {
        flowchart::SetTextLookup(nullptr);
        test.World().RemoveSystem(audio_);
        test.World().RemoveSystem(input_);
    }

    // Puts the given commands, a comma-separated list of JSON objects, into the component array of
    // "Run"; their order there is the order they run in. The panel starts inactive so that a Say
    // showing it can be noticed, and the source starts with "hum" so that a change to "ding" can
    // be.
    void LoadBlock(const std::string& commands) {
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Panel", "active": false, "children": [
                { "name": "Line", "components": [ { "type": "Text" } ] } ] },
            { "name": "Picture", "components": [ { "type": "Image" } ] },
            { "name": "Speaker", "components": [ { "type": "AudioSource", "fields": { "clip": "hum" } } ] },
            { "name": "Story", "components": [ { "type": "Flowchart", "fields": { "blocks": [ "Story/Run" ] } } ],
              "children": [ { "name": "Run", "components": [ )" +
                           commands + "] } ] } ] }");
    }

    Flowchart& Story() { return *test.Find("Story").GetComponent<Flowchart>(); }
    // Looks the label up anew on each call, so it gives the text of the moment. It works while the
    // panel is inactive too, but only after a scene with that label is loaded.
    const std::string& Line() { return test.Find("Panel/Line").GetComponent<ui::Text>()->text; }

    // Spends two frames: the press is seen in the first and the release in the second. Tests that
    // count time must allow for these 0.04 s.
    void Tap() {
        input_.PressPointer({10, 10, 0});
        test.Step();
        input_.ReleasePointer({10, 10, 0});
        test.Step();
    }

    testing_support::TestWorld test;
    input::InputSystem input_;
    audio::AudioSystem audio_;
};

TEST_F(WidgetCommandsTest, TextImageAndSoundCommandsSetTheirWidgets) {
    LoadBlock(R"(
        { "type": "SetText", "fields": { "target": "Panel/Line", "text": "<b>Hot</b> stuff" } },
        { "type": "SetImageColor", "fields": { "target": "Picture", "color": [1, 0, 0, 0.5] } },
        { "type": "SetImageSprite", "fields": { "target": "Picture", "sprite": "flame" } },
        { "type": "PlaySound", "fields": { "target": "Speaker", "clip": "ding" } },
        { "type": "Wait", "fields": { "duration": 0.1 } },
        { "type": "SetText", "fields": { "target": "Panel/Line", "text": "ignored", "textIndex": 7 } },
        { "type": "PlaySound", "fields": { "target": "Speaker" } })");
    // No frame is stepped before the first checks, so the commands ahead of the Wait must have
    // taken effect within this call.
    Story().SendMessage("Run");

    EXPECT_EQ(Line(), "<b>Hot</b> stuff");
    const auto& picture = *test.Find("Picture").GetComponent<ui::Image>();
    EXPECT_EQ(picture.color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(picture.sprite, "flame");
    const auto& speaker = *test.Find("Speaker").GetComponent<audio::AudioSource>();
    EXPECT_TRUE(speaker.IsPlaying());
    EXPECT_EQ(speaker.PlayingClip(), "ding");

    // Five frames of 0.02 s make up the 0.1 s of the Wait, after which the last two commands run.
    test.Step(5);
    EXPECT_EQ(Line(), "entry 7") << "a text-table index wins over the literal text";
    EXPECT_EQ(speaker.PlayingClip(), "ding") << "no clip named: the source plays its own (now ding)";
}

TEST_F(WidgetCommandsTest, ATargetWithoutTheWidgetIsLoggedAndTheBlockGoesOn) {
    // The object "Speaker" exists but carries only an AudioSource. The target therefore passes the
    // load, and the missing Image comes to light only when the command runs.
    LoadBlock(R"(
        { "type": "SetImageColor", "fields": { "target": "Speaker", "color": [1, 1, 1, 1] } },
        { "type": "SetText", "fields": { "target": "Panel/Line", "text": "after" } })");
    Story().SendMessage("Run");

    // The message gives the command, the path of its block and the missing component, enough to
    // find the mistake in the scene.
    EXPECT_TRUE(test.Log().Contains("SetImageColor on \"Story/Run\": its target has no Image"));
    EXPECT_EQ(Line(), "after");
}

TEST_F(WidgetCommandsTest, SayShowsTheLineAndHoldsTheBlockUntilALaterTapOrNext) {
    LoadBlock(R"(
        { "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "textIndex": 3 } },
        { "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "text": "second" } },
        { "type": "SetText", "fields": { "target": "Picture", "text": "unused" } })");

    // The release that sends the message must not also dismiss the first line.
    input_.ReleasePointer({0, 0, 0});
    Story().SendMessage("Run");
    test.Step();
    EXPECT_TRUE(test.Find("Panel").ActiveSelf());
    EXPECT_EQ(Line(), "entry 3");

    // One second passes with no duration set, so neither time nor the earlier release may end the
    // line.
    test.Step(50);
    EXPECT_EQ(Line(), "entry 3") << "waits as long as it takes";

    // One tap is enough here because no writing speed is set: the line is complete at once and
    // there is nothing left to finish.
    Tap();
    EXPECT_EQ(Line(), "second");
    // The panel stays up between two Say commands in a row. It is hidden further down, once the
    // command that follows is not a Say.
    EXPECT_TRUE(test.Find("Panel").ActiveSelf());

    // The components come in the order they were authored, so index 1 is the second Say, the one
    // now waiting.
    auto* second = test.Find("Story/Run").GetComponentsInChildren<flowchart::SayCommand>()[1];
    second->Next();
    test.Step();
    EXPECT_FALSE(test.Find("Panel").ActiveSelf());
    EXPECT_FALSE(Story().IsRunning("Run"));
}

TEST_F(WidgetCommandsTest, SayWithADurationMovesOnByItselfAfterThatMuchGameTimeOrAtATap) {
    LoadBlock(R"(
        { "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "text": "first", "duration": 1 } },
        { "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "text": "second", "duration": 1 } },
        { "type": "SetText", "fields": { "target": "Panel/Line", "text": "done" } })");
    // At double speed a frame counts as 0.04 s of game time. After 24 frames 0.96 s have passed,
    // just short of the duration of 1, and the 25th frame completes it.
    test.World().SetGameSpeed(2.0f);
    Story().SendMessage("Run");

    test.Step(24);
    EXPECT_EQ(Line(), "first");
    test.Step();  // 25 frames of 0.02 s at speed 2: one second of game time
    EXPECT_EQ(Line(), "second");

    // The tap takes only 0.08 s of game time at this speed, far less than the second line's
    // duration, so it must be the tap that ends it.
    Tap();  // a tap still ends a timed line early
    EXPECT_EQ(Line(), "done");
    EXPECT_FALSE(test.Find("Panel").ActiveSelf());
}

TEST_F(WidgetCommandsTest, SayWritesItsLineOutAndATapFinishesWritingBeforeTheNextTapEndsIt) {
    LoadBlock(R"(
        { "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "text": "<b>Dot</b>\n“Hi”",
                                     "charactersPerSecond": 10 } },
        { "type": "SetText", "fields": { "target": "Panel/Line", "text": "done" } })");
    const auto& label = *test.Find("Panel/Line").GetComponent<ui::Text>();
    Story().SendMessage("Run");
    // The label gets its full text, tags included, before any frame. Writing out changes only
    // visibleCharacters, which starts at 0 and is -1 when everything shows.
    EXPECT_EQ(Line(), "<b>Dot</b>\n“Hi”") << "the whole line is laid out from the start";
    EXPECT_EQ(label.visibleCharacters, 0);

    test.Step(25);  // half a second: five characters, the bold name and two more, quotes counted as one
    EXPECT_EQ(label.visibleCharacters, 5);

    // The tap's two frames are worth less than half a character at ten a second, so time alone
    // could not have completed the line.
    Tap();
    EXPECT_EQ(label.visibleCharacters, -1) << "the first tap writes the rest at once";
    EXPECT_EQ(Line(), "<b>Dot</b>\n“Hi”");
    Tap();
    EXPECT_EQ(Line(), "done");
    EXPECT_EQ(label.visibleCharacters, -1) << "a label is left showing all of what it is given";
}

float Apart(engine::Vector3 a, engine::Vector3 b) { return (a - b).Length(); }

/// Two characters, each with a shot of their own that stands in front of them, and a camera.
class SayWithSpeakersTest : public WidgetCommandsTest {
protected:
    // Builds a scene with Ann and Bob two units apart, each with a Speaker and a child "Shot", so
    // the two camera goals can't be confused. It has no image or audio source, unlike the scene of
    // LoadBlock.
    void LoadLines(const std::string& commands) {
        const std::string speaker = R"({ "type": "Speaker", "fields": { "camera": "Camera", "moveDuration": 0.5,
            "shot": "Cast/NAME/Shot" } })";
        const auto character = [&](const std::string& name, const std::string& position) {
            std::string component = speaker;
            // Only the first "NAME" is replaced, which suffices because the speaker text has just
            // one; 4 is the length of that word.
            component.replace(component.find("NAME"), 4, name);
            return R"({ "name": ")" + name + R"(", "position": )" + position + R"(, "components": [ )" + component +
                   R"( ], "children": [ { "name": "Shot", "position": [0, 1.5, -2], "rotation": [10, 0, 0] } ] })";
        };
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Camera", "position": [0, 2, -5] },
            { "name": "Cast", "children": [ )" +
                           character("Ann", "[-1, 0, 0]") + ", " + character("Bob", "[1, 0, 0]") +
                           R"( ] },
            { "name": "Panel", "active": false, "children": [
                { "name": "Line", "components": [ { "type": "Text" } ] } ] },
            { "name": "Story", "components": [ { "type": "Flowchart", "fields": { "blocks": [ "Story/Run" ] } } ],
              "children": [ { "name": "Run", "components": [ )" +
                           commands + "] } ] } ] }");
    }

    engine::Vector3 CameraAt() { return test.Find("Camera").GetTransform().Position(); }
    engine::Vector3 ShotOf(const char* name) {
        return test.Find(std::string("Cast/") + name + "/Shot").GetTransform().Position();
    }
    bool Speaking(const char* name) {
        return test.Find(std::string("Cast/") + name).GetComponent<flowchart::Speaker>()->Speaking();
    }
};

TEST_F(SayWithSpeakersTest, ALineMovesTheCameraToItsSpeakersShotAndTheSpeakerSpeaksWhileItIsWritten) {
    LoadLines(R"(
        { "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "speaker": "Cast/Ann",
                                     "text": "Hi there", "charactersPerSecond": 10 } },
        { "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "speaker": "Cast/Ann",
                                     "text": "Again", "charactersPerSecond": 10 } },
        { "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "speaker": "Cast/Bob",
                                     "text": "Hm", "charactersPerSecond": 10 } },
        { "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "text": "Meanwhile" } })");
    const engine::Vector3 start = CameraAt();
    Story().SendMessage("Run");
    // Ten frames are 0.2 s of the 0.5 s move, so the camera must have left its start without
    // having arrived. The next 15 frames complete the move.
    test.Step(10);
    EXPECT_TRUE(Speaking("Ann"));
    EXPECT_FALSE(Speaking("Bob"));
    EXPECT_GT(Apart(CameraAt(), start), 0.05f) << "on its way";
    EXPECT_GT(Apart(CameraAt(), ShotOf("Ann")), 0.05f) << "not there yet";
    test.Step(15);
    EXPECT_LT(Apart(CameraAt(), ShotOf("Ann")), 1e-4f) << "there after its half second";
    EXPECT_LT(engine::Angle(test.Find("Camera").GetTransform().Rotation(),
                            test.Find("Cast/Ann/Shot").GetTransform().Rotation()),
              0.01f);
    EXPECT_TRUE(Speaking("Ann")) << "eight characters take 0.8 s";
    // This makes 45 frames, or 0.9 s, past the 0.8 s the eight characters need. The line is then
    // fully written, which is why the single tap below ends it.
    test.Step(20);
    EXPECT_FALSE(Speaking("Ann")) << "the line is written: the mouth rests while it is read";

    Tap();
    EXPECT_EQ(Line(), "Again");
    EXPECT_TRUE(Speaking("Ann"));
    EXPECT_LT(Apart(CameraAt(), ShotOf("Ann")), 1e-4f) << "the same speaker keeps the shot";

    // Tapped through at once: the camera is at the shot when the line ends, however soon.
    Tap();
    // "Again" needs 0.5 s to be written, so the first tap only completes it and this second one
    // moves on to Bob's line.
    Tap();
    EXPECT_EQ(Line(), "Hm");
    EXPECT_FALSE(Speaking("Ann"));
    EXPECT_TRUE(Speaking("Bob"));
    Tap();
    Tap();
    EXPECT_EQ(Line(), "Meanwhile");
    EXPECT_FALSE(Speaking("Bob"));
    // Bob's line lasted just two taps, four frames or 0.08 s, while his move takes 0.5 s. The
    // camera can only be here if ending the line also finishes the move.
    EXPECT_LT(Apart(CameraAt(), ShotOf("Bob")), 1e-4f);
    // Thirty frames are 0.6 s, longer than a whole move, so a move wrongly started by the last
    // line would show.
    test.Step(30);
    EXPECT_LT(Apart(CameraAt(), ShotOf("Bob")), 1e-4f) << "a line without a speaker leaves the camera be";
}

TEST_F(WidgetCommandsTest, WidgetCommandsWithoutTargetsStopTheLoad) {
    struct Case {
        const char* command;
        const char* message;
    };
    // Each command breaks one rule and is otherwise valid, so the message can only come from the
    // field under test. The two speaker cases differ: "Panel" exists but has no Speaker, while
    // "Cast/Nobody" names no object at all.
    const Case cases[] = {
        {R"({ "type": "SetText", "fields": { "text": "x" } })", "field \"target\": must name an object"},
        {R"({ "type": "PlaySound", "fields": { "clip": "ding" } })", "field \"target\": must name an object"},
        {R"({ "type": "Say", "fields": { "label": "Panel/Line" } })", "field \"panel\": must name an object"},
        {R"({ "type": "Say", "fields": { "panel": "Panel" } })", "field \"label\": must name an object"},
        {R"({ "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "duration": -2 } })",
         "field \"duration\": must not be negative"},
        {R"({ "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "charactersPerSecond": -1 } })",
         "field \"charactersPerSecond\": must not be negative"},
        {R"({ "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "speaker": "Panel" } })",
         "field \"speaker\": object \"Panel\" has no Speaker"},
        {R"({ "type": "Say", "fields": { "panel": "Panel", "label": "Panel/Line", "speaker": "Cast/Nobody" } })",
         "field \"speaker\""},
    };
    for (const Case& c : cases) {
        test.AddScene("Bad", R"({ "objects": [
            { "name": "Panel", "children": [ { "name": "Line", "components": [ { "type": "Text" } ] } ] },
            { "name": "Story", "components": [ { "type": "Flowchart", "fields": { "blocks": [ "Story/Run" ] } } ],
              "children": [ { "name": "Run", "components": [ )" +
                                 std::string(c.command) + "] } ] } ] }");
        const std::string message = test.LoadScene("Bad");
        EXPECT_THAT(message, HasSubstr(c.message)) << c.command;
        // The message must also give the path of the block, since the field name alone would not
        // tell which command in a scene is wrong.
        EXPECT_THAT(message, HasSubstr("Story/Run")) << c.command;
    }
}

}  // namespace
