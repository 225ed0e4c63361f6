/*
 * Checks that skipping a cutscene leads to the scene named in the component's field, or to
 * "NextSceneManager" when the field is empty, and that the change waits for the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/FlowTypes.h"
#include "game/flow/SkipCutscene.h"
#include "tests/support/TestWorld.h"

namespace {

// targetScene is pasted into the JSON field; loaded is the scene expected one frame later.
struct SkipCase {
    const char* targetScene;
    const char* loaded;
};

class SkipCutsceneTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipCutsceneTest, LoadsItsTargetOrTheRouterAtTheEndOfTheFrame) {
    game::RegisterFlowTypes();
    testing_support::TestWorld test;
    test.AddScene("NextSceneManager", R"({ "objects": [ { "name": "Router" } ] })");
    test.AddScene("Menu", R"({ "objects": [ { "name": "Title" } ] })");
    test.LoadSceneJson(R"({ "objects": [ { "name": "Skip", "components": [ { "type": "SkipCutscene",
        "fields": { "targetScene": ")" +
                       std::string(GetParam().targetScene) + R"(" } } ] } ] })");
    // Remembered because the scene must still be this one right after Skip returns.
    const std::string cutscene = test.World().SceneName();

    test.Find("Skip").GetComponent<game::SkipCutscene>()->Skip();
    EXPECT_EQ(test.World().SceneName(), cutscene) << "the cutscene plays out its frame";
    test.Step();
    EXPECT_EQ(test.World().SceneName(), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Targets, SkipCutsceneTest,
                         ::testing::Values(SkipCase{"", "NextSceneManager"}, SkipCase{"Menu", "Menu"}));

}  // namespace
