/*
 * Checks how the router picks the next scene from the saved progress: the intro first, then the
 * disclaimer until it is agreed to, then one due cutscene per visit, and otherwise "PreLevel". A
 * table drives repeated calls of NextScene against a scripted random source, which decides between
 * the good and the bad ending at level 7. Each visit can change the progress that the next one
 * reads, so the cases compare whole sequences. Two further tests cover the starting money and the
 * component that loads the chosen scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/flow/FlowTypes.h"
#include "game/flow/NextSceneManager.h"
#include "game/state/GameProgress.h"
#include "tests/support/TestWorld.h"

namespace {

using game::GameProgress;
using game::NextSceneManager;

// The defaults describe a player past the intro and the disclaimer with no cutscene unlocked or
// completed, so a case written as {} has nothing due. A level of -1 means that nothing is written
// for it.
struct Progress {
    bool introPlayed = true;
    bool disclaimerShown = true;
    int unlockedLevel = -1;
    int completedLevel = -1;
};

// visits holds the scene names expected from successive calls, and its length sets how many calls
// are made. completedAfter is the completed level after the last of them.
struct RouterCase {
    const char* name;
    Progress progress;
    std::vector<float> draws;  // the ending draws, in order
    std::vector<std::string> visits;
    int completedAfter;
};

// The world is a member, so each case gets a new one with its own queue of scripted draws.
class RouterDecision : public ::testing::TestWithParam<RouterCase> {
protected:
    testing_support::TestWorld test;
};

TEST_P(RouterDecision, VisitsLoadTheScenesInOrder) {
    const RouterCase& c = GetParam();
    GameProgress::SetIntroCutscenePlayed(c.progress.introPlayed);
    GameProgress::SetDisclaimerShown(c.progress.disclaimerShown);
    if (c.progress.unlockedLevel >= 0) GameProgress::UnlockCutsceneLevel(c.progress.unlockedLevel);
    if (c.progress.completedLevel >= 0) GameProgress::SetCompletedCutsceneLevel(c.progress.completedLevel);
    // Only a player without the intro is given money, and that write takes a whole-number draw.
    // The other cases queue none, as it would be left over at the end.
    if (!c.progress.introPlayed) test.Random().Int(42424);  // the money guard's seed
    for (float draw : c.draws) test.Random().Float(draw);

    std::vector<std::string> visits;
    for (std::size_t i = 0; i < c.visits.size(); ++i) visits.push_back(NextSceneManager::NextScene());

    EXPECT_EQ(visits, c.visits);
    EXPECT_EQ(GameProgress::GetCompletedCutsceneLevel(), c.completedAfter);
    // The queue must be used up, so a case also fails when the router decides an ending without
    // drawing.
    EXPECT_TRUE(test.Random().Exhausted()) << "an ending draw was expected and not made";
}

// The next float after 0.096f. With the exact value giving the good ending and this one the bad,
// the comparison is pinned as draw <= chance.
const float kJustAboveChance = std::nextafter(0.096f, 1.0f);

// Levels run from completed + 1 up to unlocked: with 3 unlocked and 0 completed, three visits play
// 1, 2 and 3 and the fourth goes to "PreLevel". Only level 7 uses a draw, which is why the jump
// from -1 to 7 needs a single one for eight cutscenes.
INSTANTIATE_TEST_SUITE_P(
    Router, RouterDecision,
    ::testing::Values(
        RouterCase{"FreshSaveIntroThenDisclaimerUntilAgreed",
                   {false, false, -1, -1},
                   {},
                   {"CutsceneIntro-en-us", "Disclaimer", "Disclaimer"},
                   -1},
        RouterCase{"DisclaimerComesBeforeADueCutscene", {true, false, 3, -1}, {}, {"Disclaimer"}, -1},
        RouterCase{"NothingDueGoesToPreLevel", {}, {}, {"PreLevel", "PreLevel"}, -1},
        RouterCase{"UnlockedThreeCompletedZeroPlaysOnePerVisit",
                   {true, true, 3, 0},
                   {},
                   {"Cutscene1-en-us", "Cutscene2-en-us", "Cutscene3-en-us", "PreLevel"},
                   3},
        RouterCase{"JumpAheadStillPlaysEveryLevelInOrder",
                   {true, true, 7, -1},
                   {0.5f},
                   {"Cutscene0-en-us", "Cutscene1-en-us", "Cutscene2-en-us", "Cutscene3-en-us", "Cutscene4-en-us",
                    "Cutscene5-en-us", "Cutscene6-en-us", "Cutscene7-bad-en-us", "PreLevel"},
                   7},
        RouterCase{"EndingDrawAboveTheChanceIsBadThenPreLevelForever",
                   {true, true, 7, 6},
                   {0.5f},
                   {"Cutscene7-bad-en-us", "PreLevel", "PreLevel"},
                   7},
        RouterCase{"EndingDrawOfExactlyTheChanceIsGood", {true, true, 7, 6}, {0.096f}, {"Cutscene7-good-en-us"}, 7},
        RouterCase{
            "EndingDrawJustAboveTheChanceIsBad", {true, true, 7, 6}, {kJustAboveChance}, {"Cutscene7-bad-en-us"}, 7},
        RouterCase{"EndingDrawOfZeroIsGood", {true, true, 7, 6}, {0.0f}, {"Cutscene7-good-en-us"}, 7},
        RouterCase{"EndingDrawOfOneIsBad", {true, true, 7, 6}, {1.0f}, {"Cutscene7-bad-en-us"}, 7},
        RouterCase{"CompletedAboveUnlockedPlaysNothing", {true, true, 2, 5}, {}, {"PreLevel"}, 5}),
    [](const ::testing::TestParamInfo<RouterCase>& param) { return std::string(param.param.name); });

// Starting from 3 and ending at 10 shows that the money is set to ten, not raised by it. Setting
// it to 4 before the second visit then shows that this visit leaves it alone.
TEST(RouterDecisionSideEffects, NewPlayerGetsTenMoneyOnceAndTheIntroIsMarkedPlayed) {
    testing_support::TestWorld test;
    // Three writes to the money follow, the 3, the router's ten and the 4, and the queue holds a
    // seed for each.
    test.Random().Int(10101).Int(20202).Int(30303);  // the money guard's seeds
    GameProgress::SetMoney(3.0f);
    EXPECT_EQ(NextSceneManager::NextScene(), "CutsceneIntro-en-us");
    EXPECT_EQ(GameProgress::GetMoney(), 10.0f);
    EXPECT_TRUE(GameProgress::IntroCutscenePlayed());
    GameProgress::SetMoney(4.0f);
    EXPECT_EQ(NextSceneManager::NextScene(), "Disclaimer");
    EXPECT_EQ(GameProgress::GetMoney(), 4.0f);
}

TEST(RouterScene, LoadsTheDecidedSceneAfterItsFirstFrame) {
    game::RegisterFlowTypes();
    testing_support::TestWorld test;
    test.AddScene("PreLevel", R"({"objects": [{"name": "Gate"}]})");
    test.AddScene("NextSceneManager",
                  R"({"objects": [{"name": "Router", "components": [{"type": "NextSceneManager"}]}]})");
    GameProgress::SetIntroCutscenePlayed(true);
    GameProgress::SetDisclaimerShown(true);
    // LoadScene answers with a problem text, so an empty string means that the scene was loaded.
    ASSERT_EQ(test.LoadScene("NextSceneManager"), "");

    test.Step();

    // "PreLevel" holds no router, so the name stays put once the change has been made; a single
    // frame has to be enough for it.
    EXPECT_EQ(test.World().SceneName(), "PreLevel");
}

}  // namespace
