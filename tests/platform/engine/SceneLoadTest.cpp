/*
 * Tests how a world replaces one scene with another: by a direct load, by a request served at the
 * end of a frame, and by a request that first fades to black. HookRecorder components write their
 * hooks to a shared journal, so the expected lists show which objects were touched and in what
 * order. The fixture loads "Kitchen", runs one frame and empties the journal before a test body
 * starts. Failed loads are checked through the returned text for direct loads and through the log
 * for requested ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::HookRecorder;
using testing_support::TakeJournal;

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes name this component type by its string, so it has to be registered before the
        // first load. SetUp runs again for each test against the same global registry, so
        // registering the type repeatedly must work.
        engine::Registry::Global().Register<HookRecorder>();
        test.AddScene("Kitchen", R"({ "objects": [
            { "name": "Oven", "components": [ { "type": "HookRecorder" } ] },
            { "name": "Music", "components": [ { "type": "HookRecorder" } ] } ] })");
        test.AddScene("Ending",
                      R"({ "objects": [ { "name": "Credits", "components": [ { "type": "HookRecorder" } ] } ] })");
        test.AddScene("Broken",
                      R"({ "objects": [ { "name": "Credits", "components": [ { "type": "NoSuchType" } ] } ] })");
        ASSERT_EQ(test.LoadScene("Kitchen"), "");
        // This frame and the discarded journal clear away the hooks of the load itself, so a
        // test's expected list starts with its own events.
        test.Step();
        TakeJournal();
    }
    void TearDown() override { TakeJournal(); }

    testing_support::TestWorld test;
};

TEST_F(SceneLoadTest, LoadingReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
    test.World().KeepAcrossLoads(test.Find("Music"));
    ASSERT_EQ(test.LoadScene("Ending"), "");

    EXPECT_EQ(test.World().SceneName(), "Ending");
    EXPECT_EQ(test.World().Find("Oven"), nullptr);
    EXPECT_NE(test.World().Find("Music"), nullptr);
    // The kept object is neither re-created nor disturbed.
    EXPECT_THAT(TakeJournal(), ElementsAre("Oven.Disable", "Oven.Destroy", "Credits.Create", "Credits.Enable"));
}

TEST_F(SceneLoadTest, ARequestedLoadHappensAfterTheFrameHasRun) {
    // The hook runs in the middle of the frame. The request is only noted there, and the journal
    // shows both objects finishing their physics step and frame before the first Disable.
    test.Find("Oven").GetComponent<HookRecorder>()->onPhysicsStep = [](HookRecorder& self) {
        self.GetWorld().RequestSceneLoad("Ending");
    };
    test.Step();
    // The old scene goes in two passes: both objects are disabled before either is destroyed, so
    // neither sees a destroyed neighbour while it is being disabled.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("Oven.PhysicsStep", "Music.PhysicsStep", "Oven.Frame", "Music.Frame", "Oven.Disable",
                            "Music.Disable", "Oven.Destroy", "Music.Destroy", "Credits.Create", "Credits.Enable"));
    EXPECT_EQ(test.World().SceneName(), "Ending");
}

TEST_F(SceneLoadTest, AnImmediateLoadFromAHookIsRefusedSoTheLoopNeverWalksFreedObjects) {
    std::string refusal;
    // The handler writes through a reference to the local string, which therefore has to be
    // declared outside it and live until the step below has run.
    test.Find("Oven").GetComponent<HookRecorder>()->onPhysicsStep = [&refusal](HookRecorder& self) {
        refusal = self.GetWorld().LoadScene("Ending").Message();
    };
    test.Step();
    EXPECT_THAT(refusal, HasSubstr("use RequestSceneLoad"));
    EXPECT_EQ(test.World().SceneName(), "Kitchen");
    EXPECT_THAT(TakeJournal(), ElementsAre("Oven.PhysicsStep", "Music.PhysicsStep", "Oven.Frame", "Music.Frame"));
}

TEST_F(SceneLoadTest, ABadSceneLeavesTheCurrentSceneRunning) {
    // A direct load returns its error as text, and an empty string means success. Neither failure
    // tears anything down, as the journal at the end of this test holds one ordinary frame and
    // nothing else.
    EXPECT_THAT(test.LoadScene("Broken"), HasSubstr("NoSuchType"));
    EXPECT_THAT(test.LoadScene("Nowhere"), HasSubstr("Nowhere"));

    // A request has no caller waiting for a result, so its failure is reported in the log.
    test.World().RequestSceneLoad("Broken");
    test.Step();
    EXPECT_TRUE(test.Log().Contains("Scene \"Broken\" was not loaded"));
    EXPECT_EQ(test.World().SceneName(), "Kitchen");
    EXPECT_NE(test.World().Find("Oven"), nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre("Oven.PhysicsStep", "Music.PhysicsStep", "Oven.Frame", "Music.Frame"));
}

TEST_F(SceneLoadTest, ARequestedSceneThatDoesNotLoadGivesWayToTheFirstFallbackThatDoes) {
    // Tried in this order: "Broken" fails, "Ending" loads, and "Kitchen" is not reached although
    // it would load too.
    test.World().SetFallbackScenes({"Broken", "Ending", "Kitchen"});
    for (const char* missing : {"Nowhere", "Broken"}) {
        SCOPED_TRACE(missing);
        // The first pass ends in "Ending", so the second has to go back to the starting scene.
        ASSERT_EQ(test.LoadScene("Kitchen"), "");
        test.Log().Clear();
        test.World().RequestSceneLoad(missing);
        test.Step();
        EXPECT_EQ(test.World().SceneName(), "Ending");
        ASSERT_EQ(test.Log().Lines().size(), 1u) << "one line says it all";
        const std::string& line = test.Log().Lines().front();
        EXPECT_THAT(line, StartsWith("Scene \"" + std::string(missing) + "\" was not loaded: "));
        EXPECT_THAT(line, EndsWith("; \"Ending\" came instead"));
        // A scene is not its own fallback.
        EXPECT_EQ(line.find("nor was \"Broken\"") != std::string::npos, missing == std::string("Nowhere"));
    }
}

}  // namespace

// A fade of 0.4 s: 0.2 s of real time to black, the load, 0.2 s back. Frames of 0.05 s.
TEST_F(SceneLoadTest, AFadedLoadWaitsForBlackOnRealTimeAtAnyGameSpeed) {
    for (const float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        // On the second pass the fade time is still set from the first, yet a direct load swaps
        // the scene at once without fading.
        ASSERT_EQ(test.LoadScene("Kitchen"), "");
        test.World().SetSceneFadeTime(0.4f);
        test.World().SetGameSpeed(speed);
        test.World().RequestSceneLoad("Ending");
        const double gameStart = test.World().Time().time;

        std::vector<float> darkness;
        // The limit of 20 frames ends the loop if the scene never changes, so a failure shows as a
        // wrong list and not as a hang.
        while (test.World().SceneName() == "Kitchen" && darkness.size() < 20) {
            test.Step(1, 0.05f);
            darkness.push_back(test.World().SceneFadeDarkness());
        }
        EXPECT_THAT(darkness, ElementsAre(testing::FloatNear(0.25f, 1e-4f), testing::FloatNear(0.5f, 1e-4f),
                                          testing::FloatNear(0.75f, 1e-4f), 1.0f))
            << "four frames of 0.05 s to black, the load at the end of the last";
        EXPECT_EQ(test.World().SceneName(), "Ending");
        // Four frames of 0.05 s are 0.2 s of real time, which is 0.2 s of game time at speed 1 and
        // 0.4 s at speed 2.
        EXPECT_NEAR(test.World().Time().time - gameStart, 0.2 * speed, 1e-4) << "the old scene ran on meanwhile";

        // Clearing takes 0.25 a frame as well: three frames leave 1 - 0.75 = 0.25, and the fourth
        // reaches zero.
        test.Step(3, 0.05f);
        EXPECT_NEAR(test.World().SceneFadeDarkness(), 0.25f, 1e-4f);
        test.Step(1, 0.05f);
        EXPECT_EQ(test.World().SceneFadeDarkness(), 0.0f);
        test.World().SetGameSpeed(1.0f);
    }
}

TEST_F(SceneLoadTest, WithoutAFadeALoadCutsAtOnceAndALoadAtBlackDoesNotWaitAgain) {
    test.World().RequestSceneLoad("Ending");
    test.Step();
    EXPECT_EQ(test.World().SceneName(), "Ending") << "no fade set: the frame's own end";
    EXPECT_EQ(test.World().SceneFadeDarkness(), 0.0f);

    // A scene that moves on as it starts, as the router does, keeps the picture black.
    test.World().SetSceneFadeTime(0.4f);
    test.World().RequestSceneLoad("Kitchen");
    test.Step(4, 0.05f);
    ASSERT_EQ(test.World().SceneName(), "Kitchen");
    // The picture is still fully black from the load just done, so a single frame is enough here,
    // where a request from a clear picture needs four.
    test.World().RequestSceneLoad("Ending");
    test.Step(1, 0.05f);
    EXPECT_EQ(test.World().SceneName(), "Ending");
    EXPECT_EQ(test.World().SceneFadeDarkness(), 1.0f);
}

TEST_F(SceneLoadTest, AFadeTowardsABrokenSceneClearsAgain) {
    test.World().SetSceneFadeTime(0.4f);
    test.World().RequestSceneLoad("Broken");
    // The load is tried, and fails, when black is reached after these four frames. The next four
    // bring the picture back over the scene that stayed.
    test.Step(4, 0.05f);
    EXPECT_EQ(test.World().SceneName(), "Kitchen");
    test.Step(4, 0.05f);
    EXPECT_EQ(test.World().SceneFadeDarkness(), 0.0f) << "the old scene shows again";
}
