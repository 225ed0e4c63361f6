/*
 * Loads small scenes that hold one ending component and checks what they leave behind: which tip
 * object is active, which scene is current, or which special-item level is stored. Two tests need
 * their loads in order, because the first scene records an ending and the tip scene loaded next
 * reads it from the saved state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/flow/Endings.h"
#include "game/state/SpecialItemManager.h"
#include "game/state/StoryLane.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using flow_testing::FlowScene;

constexpr const char* kTips = R"({"name": "Tips", "components": [{"type": "EndingTip",
    "fields": {"afterGoodEnding": "Tips/AfterGood", "afterBadEnding": "Tips/AfterBad"}}],
    "children": [{"name": "AfterGood", "active": false}, {"name": "AfterBad", "active": false}]})";

struct TipCase {
    const char* name;
    // Three states are needed: true and false record an ending first, while empty skips that load
    // so the tip scene meets a save with no ending in it.
    std::optional<bool> goodEndingSeen;  // no ending recorded when empty
    bool showsAfterGood;
};

class EndingTips : public FlowScene, public ::testing::WithParamInterface<TipCase> {};

TEST_P(EndingTips, TheMessageShowsTheTipOfTheEndingNotSeen) {
    if (GetParam().goodEndingSeen) {
        // The bool is spliced in as a bare JSON literal, so the component's field gets true or
        // false and not a string.
        Load(std::string(R"({"name": "Ending", "components": [{"type": "EndingSeen", "fields": {"goodEnding": )") +
             (*GetParam().goodEndingSeen ? "true" : "false") + "}}]}");
    }
    Load(kTips);

    // Both objects start inactive in kTips, so one of them being active proves the component
    // switched it on. With no ending recorded the result is the same as after a bad one.
    EXPECT_EQ(test.Find("Tips/AfterGood").ActiveSelf(), GetParam().showsAfterGood);
    EXPECT_EQ(test.Find("Tips/AfterBad").ActiveSelf(), !GetParam().showsAfterGood);
}

INSTANTIATE_TEST_SUITE_P(EndOfGame, EndingTips,
                         ::testing::Values(TipCase{"GoodEnding", true, true}, TipCase{"BadEnding", false, false},
                                           TipCase{"NoneRecorded", std::nullopt, false}),
                         [](const ::testing::TestParamInfo<TipCase>& param) { return std::string(param.param.name); });

TEST_F(FlowScene, ALaneThatFailsItsCheckShowsTheTipAfterTheBadEnding) {
    Load(R"({"name": "Ending", "components": [{"type": "EndingSeen", "fields": {"goodEnding": true}}]})");
    // This writes the raw key past the guarded setter. The good ending recorded just above then no
    // longer counts, and the fallback is the tip for the bad ending.
    test.Prefs().SetInt("sl", game::kBadEndingLane + 5);  // edited by hand: the guard no longer matches
    Load(kTips);

    EXPECT_TRUE(test.Find("Tips/AfterBad").ActiveSelf());
}

TEST_F(FlowScene, TheSceneAfterAnEndingMovesOnToTheEndOfGameMessage) {
    // The target scene has to be registered before the component asks for it.
    test.AddScene("EndOfGameDeleteMessage", R"({"objects": [{"name": "Message"}]})");
    Load(R"({"name": "AfterTheEnding", "components": [{"type": "PostEnding"}]})");
    test.Step();

    EXPECT_EQ(test.World().SceneName(), "EndOfGameDeleteMessage");
}

TEST_F(FlowScene, ACutsceneUnlocksItsSpecialItemLevelOnlyUpwards) {
    Load(R"({"name": "Unlock", "components": [{"type": "SpecialItemLevelUnlocker", "fields": {"level": 1}}]})");
    // The lower level comes second on purpose: a plain overwrite would leave 0, while keeping the
    // higher value leaves 1.
    Load(R"({"name": "Unlock", "components": [{"type": "SpecialItemLevelUnlocker", "fields": {"level": 0}}]})");

    EXPECT_EQ(game::SpecialItemManager::GetSpecialItemLevel(), 1);
}

TEST_F(FlowScene, ASpecialItemLevelWithoutAChanceIsRefusedByTheLoader) {
    // Level 2 is the first value above the permitted range, so this pins the upper bound.
    test.AddScene("Bad", R"({"objects": [{"name": "Unlock", "components": [
        {"type": "SpecialItemLevelUnlocker", "fields": {"level": 2}}]}]})");

    const std::string problem = test.LoadScene("Bad");

    EXPECT_NE(problem.find("field \"level\": must be a special-item level from 0 to 1, got 2"), std::string::npos)
        << problem;
}

}  // namespace
