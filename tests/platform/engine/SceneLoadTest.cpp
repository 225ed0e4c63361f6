#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::HookRecorder;
using testing_support::TakeJournal;

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Registry::Global().Register<HookRecorder>();
        test.AddScene("Kitchen", R"({ "objects": [
            { "name": "Oven", "components": [ { "type": "HookRecorder" } ] },
            { "name": "Music", "components": [ { "type": "HookRecorder" } ] } ] })");
        test.AddScene("Ending", R"({ "objects": [ { "name": "Credits", "components": [ { "type": "HookRecorder" } ] } ] })");
        test.AddScene("Broken", R"({ "objects": [ { "name": "Credits", "components": [ { "type": "NoSuchType" } ] } ] })");
        ASSERT_EQ(test.LoadScene("Kitchen"), "");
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
    test.Find("Oven").GetComponent<HookRecorder>()->onPhysicsStep = [](HookRecorder& self) {
        self.GetWorld().RequestSceneLoad("Ending");
    };
    test.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("Oven.PhysicsStep", "Music.PhysicsStep", "Oven.Frame", "Music.Frame",
                                           "Oven.Disable", "Music.Disable", "Oven.Destroy", "Music.Destroy",
                                           "Credits.Create", "Credits.Enable"));
    EXPECT_EQ(test.World().SceneName(), "Ending");
}

TEST_F(SceneLoadTest, AnImmediateLoadFromAHookIsRefusedSoTheLoopNeverWalksFreedObjects) {
    std::string refusal;
    test.Find("Oven").GetComponent<HookRecorder>()->onPhysicsStep = [&refusal](HookRecorder& self) {
        refusal = self.GetWorld().LoadScene("Ending").value_or("");
    };
    test.Step();
    EXPECT_THAT(refusal, HasSubstr("use RequestSceneLoad"));
    EXPECT_EQ(test.World().SceneName(), "Kitchen");
    EXPECT_THAT(TakeJournal(), ElementsAre("Oven.PhysicsStep", "Music.PhysicsStep", "Oven.Frame", "Music.Frame"));
}

TEST_F(SceneLoadTest, ABadSceneLeavesTheCurrentSceneRunning) {
    EXPECT_THAT(test.LoadScene("Broken"), HasSubstr("NoSuchType"));
    EXPECT_THAT(test.LoadScene("Nowhere"), HasSubstr("Nowhere"));

    test.World().RequestSceneLoad("Broken");
    test.Step();
    EXPECT_TRUE(test.Log().Contains("Scene \"Broken\" was not loaded"));
    EXPECT_EQ(test.World().SceneName(), "Kitchen");
    EXPECT_NE(test.World().Find("Oven"), nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre("Oven.PhysicsStep", "Music.PhysicsStep", "Oven.Frame", "Music.Frame"));
}

}  // namespace
