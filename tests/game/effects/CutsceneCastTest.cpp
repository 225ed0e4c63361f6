/*
 * Plays a small scene frame by frame and reads the vertical scale of a mouth and two eyes to see
 * when they open and close. The scene links a speaker, her mouth and a story block that writes out
 * her line, so a message to the story sets the mouth moving. Random durations are scripted before
 * the frames that use them, which makes the timing predictable down to the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/effects/Blink.h"
#include "game/effects/EffectsTypes.h"
#include "game/effects/TalkingMouth.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace {

/// Ann, with a mouth and a pair of eyes on her head, and a story block that has her say a line.
class CutsceneCastTest : public ::testing::Test {
protected:
    // Runs before each test, because the scene can only be loaded once the types it names are
    // registered.
    void SetUp() override {
        ui::RegisterUiTypes();
        render::RegisterRenderTypes();
        flowchart::RegisterFlowchartTypes();
        game::RegisterEffectsTypes();
    }

    // Both arguments are pasted into the JSON as they are. The first may be empty or hold
    // comma-separated components; the second sits inside a string, so it must not contain bare
    // quotes or backslashes.
    void Load(const std::string& headComponents, const std::string& line) {
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Camera" },
            { "name": "Ann", "components": [ { "type": "Speaker",
                "fields": { "camera": "Camera", "shot": "Ann/Shot" } } ], "children": [
                { "name": "Shot", "position": [0, 1.5, -2] },
                { "name": "Head", "components": [ )" +
                           headComponents + R"( ], "children": [
                    { "name": "Mouth", "scale": [0.1, 0.08, 0.05], "components": [ { "type": "TalkingMouth",
                        "fields": { "shortestFlap": 0.1, "longestFlap": 0.1, "closedHeight": 0.25 } } ] },
                    { "name": "EyeLeft", "scale": [0.09, 0.11, 0.06] },
                    { "name": "EyeRight", "scale": [0.09, 0.11, 0.06] } ] } ] },
            { "name": "Line", "components": [ { "type": "Text" } ] },
            { "name": "Story", "components": [ { "type": "Flowchart", "fields": { "blocks": [ "Story/Run" ] } } ],
              "children": [ { "name": "Run", "components": [ { "type": "Say", "fields": {
                "panel": "Line", "label": "Line", "speaker": "Ann", "charactersPerSecond": 10,
                "text": ")" +
                           line + R"(" } } ] } ] } ] })");
    }

    float Height(const char* path) { return test.Find(path).GetTransform().LocalScale().y; }

    testing_support::TestWorld test;
};

TEST_F(CutsceneCastTest, TheMouthMovesOnlyWhileItsSpeakersLineIsBeingWrittenOut) {
    Load("", "abcdefghij");  // ten characters: one second of writing
    // Twelve flaps of 0.1 s cover 1.2 s, more than the one second the line takes to write. The
    // value matches the mouth's shortest and longest flap, which are both 0.1.
    for (int flap = 0; flap < 12; ++flap) test.Random().Float(0.1f);
    test.Step(5);
    EXPECT_FLOAT_EQ(Height("Ann/Head/Mouth"), 0.02f) << "closed before the line";

    test.Find("Story").GetComponent<flowchart::Flowchart>()->SendMessage("Run");
    std::vector<float> whileWriting;
    // At 0.02 s a frame this is 0.9 s, short of the full second, so the samples all fall while the
    // line is still being written.
    for (int frame = 0; frame < 45; ++frame) {
        test.Step();
        whileWriting.push_back(Height("Ann/Head/Mouth"));
    }
    int opened = 0;
    int closed = 0;
    for (float height : whileWriting) {
        // A flap lasts five frames, so 45 frames hold about nine flaps, some 20 to 25 frames in
        // each state; the limit of 15 leaves room. Heights are compared exactly, so one in between
        // would count as neither and break the sum.
        opened += height == 0.08f ? 1 : 0;
        closed += height == 0.02f ? 1 : 0;
    }
    EXPECT_GE(opened, 15) << "open about half of the time";
    EXPECT_GE(closed, 15);
    EXPECT_EQ(opened + closed, 45) << "open is the authored height, closed a quarter of it";
    EXPECT_FLOAT_EQ(test.Find("Ann/Head/Mouth").GetTransform().LocalScale().x, 0.1f);

    // Brings the total to 51 frames, or 1.02 s, just past the end of the writing.
    test.Step(6);
    for (int frame = 0; frame < 50; ++frame) {
        test.Step();
        ASSERT_FLOAT_EQ(Height("Ann/Head/Mouth"), 0.02f) << "the line is written; frame " << frame;
    }
}

TEST_F(CutsceneCastTest, EyesCloseTogetherForAMomentAfterEachDrawnGap) {
    Load(R"({ "type": "Blink", "fields": { "eyes": [ "Ann/Head/EyeLeft", "Ann/Head/EyeRight" ],
        "shortestGap": 2, "longestGap": 5, "closedSeconds": 0.12, "closedHeight": 0.1 } })",
         "");
    // The gaps lie within the authored 2 to 5 s. The third is drawn but its blink would come 225
    // frames after frame 262, beyond the 300 that are run.
    test.Random().Float(2.0f).Float(3.0f).Float(4.5f);

    std::vector<std::pair<int, bool>> changes;
    bool closed = false;
    for (int frame = 1; frame <= 300; ++frame) {
        test.Step();
        const float left = Height("Ann/Head/EyeLeft");
        ASSERT_FLOAT_EQ(left, Height("Ann/Head/EyeRight")) << "frame " << frame;
        // Splits the two possible heights: 0.11 when open and a tenth of that, 0.011, when closed.
        const bool nowClosed = left < 0.1f;
        if (nowClosed) {
            ASSERT_FLOAT_EQ(left, 0.011f);
        }
        // Records only the frames where the state flips. In the expected list, 2 s is 100 frames,
        // 0.12 s is 6, and 3 s is 150, hence 100, 106, 256 and 262.
        if (nowClosed != closed) changes.emplace_back(frame, nowClosed);
        closed = nowClosed;
    }
    // Frames of 0.02 s: closed at 2 s for 0.12 s, then again 3 s after opening.
    const std::vector<std::pair<int, bool>> expected{{100, true}, {106, false}, {256, true}, {262, false}};
    EXPECT_EQ(changes, expected);
    EXPECT_TRUE(test.Random().Exhausted()) << "the gap after the second blink is drawn as it opens";
}

}  // namespace
