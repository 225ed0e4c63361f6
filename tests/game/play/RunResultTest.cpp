/*
 * Tests what the player sees and what happens next when a run ends: the coins earned, the item
 * that made the most of them, the next goal, and the message that leaves the screen. The fixture
 * builds a whole scene from JSON text, with saved money at 40. Hits on the target make coins,
 * Credit has the controller pay them into the saved money, and ShowResult then fills the panel, so
 * a best item appears only when the three come in that order. Hits take scripted random values
 * queued just beforehand, while money changes draw from a separate seeded source. Stepping the
 * world moves the count and the hold time on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/GameMaster.h"
#include "game/play/RunResultPanel.h"
#include "game/rewards/RewardsTypes.h"
#include "game/state/GameProgress.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/render/TemplatePreview.h"
#include "platform/ui/Text.h"
#include "tests/game/play/OvenWorld.h"

namespace {

using game::GameProgress;
using game::RunResultPanel;

/// The coin target with the play controller, a thrower of three items and the
/// run's result wired to them as the play scene wires it; the second item's
/// button has a picture.
class RunResultTest : public play_testing::OvenWorld {
protected:
    // The types and templates come before Load because the scene text refers to both: the total
    // uses a rewards component, and the thrower and target name the templates.
    RunResultTest() {
        game::RegisterRewardsTypes();
        test.AddTemplate("Coin", R"({ "object": { "name": "Coin", "tag": "Coin" } })");
        for (const char* item : {"Cube", "Duck", "Egg"}) {
            test.AddTemplate(item,
                             std::string(R"({ "object": { "name": ")") + item + R"(", "tag": "Microwaveable" } })");
        }
        Load();
    }

    /// A fresh scene, its first frame run, and 40 money.
    void Load() {
        std::string buttons;
        std::string lists[6];
        const char* parts[] = {"", "/Picture", "/Lock", "/Unlock", "/Label"};
        for (const char* item : {"Cube", "Duck"}) {
            const std::string name = std::string(item) + "Button";
            // Each button's text ends in a comma, which is valid JSON only because the Flowchart
            // object follows the buttons in the scene.
            buttons += R"({ "name": ")" + name +
                       R"(", "components": [ { "type": "Image" }, { "type": "Button" } ],
                "children": [ { "name": "Picture", "components": [ { "type": "Image" },
                                  { "type": "TemplatePreview", "fields": { "template": ")" +
                       item + R"(" } } ] },
                              { "name": "Lock", "components": [ { "type": "Image" } ] },
                              { "name": "Unlock", "components": [ { "type": "Image" } ] },
                              { "name": "Label", "components": [ { "type": "Text" } ] } ] },)";
            // Builds one quoted list per button part for the controller's parallel arrays, where
            // the same index must mean the same item. After both passes lists[1] reads
            // "CubeButton/Picture", "DuckButton/Picture". Egg gets no button, so these arrays are
            // one shorter than the thrower's list.
            for (int i = 0; i < 5; ++i) lists[i] += (lists[i].empty() ? "\"" : ", \"") + name + parts[i] + "\"";
        }
        test.LoadSceneJson(R"({ "objects": [ )" + buttons + R"(
            { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
            { "name": "Master", "components": [ { "type": "GameMaster", "fields": { "flowchart": "Flowchart",
                "microwaveableButton": [)" +
                           lists[0] + R"(], "microwaveableButtonBaseImage": [)" + lists[0] +
                           R"(], "microwaveableButtonItemImage": [)" + lists[1] + R"(],
                "microwaveableButtonLockedImage": [)" +
                           lists[2] + R"(], "microwaveableButtonUnlockImage": [)" + lists[3] +
                           R"(], "microwaveableInventoryText": [)" + lists[4] + R"(] } } ] },
            { "name": "Thrower", "components": [ { "type": "Thrower", "fields": {
                "objectsToThrow": ["Cube", "Duck", "Egg"], "gameMaster": "Master" } } ] },
            { "name": "Target", "components": [ { "type": "MicrowaveableTarget", "fields": {
                "objectToSpawn": "Coin", "gameMaster": "Master", "runResult": "Result" } } ] },
            { "name": "Result", "components": [ { "type": "RunResultPanel", "fields": {
                "gameMaster": "Master", "thrower": "Thrower", "panel": "Panel", "total": "Panel/Total",
                "earnedText": "Panel/Earned", "best": "Panel/Best", "bestPicture": "Panel/Best/Picture",
                "bestText": "Panel/Best/Text", "nextText": "Panel/Next", "holdSeconds": 4,
                "onContinue": [ { "target": "Flowchart", "component": "Flowchart", "operation": "SendMessage",
                                  "argument": "Leave" } ],
                "itemNames": "Names",
                "noCoinsText": "Nothing this time", "bestFormat": "The {item} made {coins}" } } ] },
            { "name": "Panel", "active": false, "children": [
                { "name": "Total", "components": [ { "type": "Text" }, { "type": "AudioSource" },
                    { "type": "TextPostDailyRewardsCoinAmount", "fields": { "duration": 1 } } ] },
                { "name": "Earned", "components": [ { "type": "Text" } ] },
                { "name": "Best", "children": [
                    { "name": "Picture", "components": [ { "type": "Image" },
                        { "type": "TemplatePreview", "fields": { "template": "Cube" } } ] },
                    { "name": "Text", "components": [ { "type": "Text" } ] } ] },
                { "name": "Next", "components": [ { "type": "Text" } ] } ] },
            { "name": "Names", "components": [ { "type": "ItemNames", "fields": { "names":
                ["Ice Cube", "Rubber Duck", "Egg", "d", "e", "f", "g", "h", "i", "j", "k"] } } ] },
            { "name": "Stranger" }
        ] })");
        Step();
        SetMoney(40.0f);
    }
    void SetMoney(float money) {
        // The seeded source is the random service only until this function returns, so the guard's
        // draws cannot use up values a test has queued for its hits.
        engine::ScopedService<engine::RandomSource> guardSeeds{seeds};
        GameProgress::SetMoney(money);
    }

    RunResultPanel& Result() { return On<RunResultPanel>("Result"); }
    std::string Label(std::string_view path) { return On<ui::Text>(path).text; }
    // The scene wires onContinue to send "Leave" to this flowchart, so an empty list means the
    // result is still holding and one entry means it moved on once.
    std::vector<std::string> Messages() { return On<flowchart::Flowchart>("Flowchart").ReceivedMessages(); }
    engine::GameObject& Throw(const char* item) {
        // Copies the template directly, without asking the Thrower component to throw, so a test
        // decides exactly which items exist and in what order.
        return *World().Instantiate(*test.Template(item), engine::Vector3{}, engine::Quaternion{});
    }
    /// One scoring hit by the object, one coin.
    void Hit(engine::GameObject& by) {
        // The order matters: the coin's orientation is drawn first, then the chance of an extra
        // coin. A hit that drew in another order would not match this queue.
        Random().Orientation(engine::Quaternion{}).Float(0.5f);
        Collide(Find("Target"), by, {0.0f, 3.0f, 0.0f});
    }
    /// The controller switches the oven off, crediting the coins.
    void Credit() {
        engine::ScopedService<engine::RandomSource> guardSeeds{seeds};
        // A hit only creates and counts a coin. The saved money changes here, so a test that skips
        // this step still has 40.
        On<game::GameMaster>("Master").ForceEndMicrowaveForTrailer();
    }

    engine::SeededRandom seeds{3};  // the money guard draws its own seeds
};

TEST_F(RunResultTest, EachCoinGoesToTheThrownItemWhoseHitOrPieceMadeItAndTheBestIsShown) {
    engine::GameObject& duck = Throw("Duck");
    // The piece is a child of the thrown egg and has a name of its own, so its coin can reach the
    // egg only through the parent.
    engine::GameObject& piece = World().CreateObject("Splash", &Throw("Egg"));
    engine::GameObject& secondDuck = Throw("Duck");
    Hit(duck);
    Hit(piece);
    Hit(secondDuck);
    Hit(Find("Stranger"));  // a coin all the same, of no item's
    // The index is the position in the thrower's list: 0 is Cube, 1 is Duck and 2 is Egg. Both
    // ducks add to the same entry, giving 2, and the stranger's coin appears in none of the three.
    EXPECT_EQ(Result().CoinsOf(1), 2);
    EXPECT_EQ(Result().CoinsOf(2), 1);
    EXPECT_EQ(Result().CoinsOf(0), 0);
    Credit();
    // All four coins are paid, including the stranger's: 40 + 4 = 44.
    EXPECT_EQ(GameProgress::GetMoney(), 44.0f);

    World().SetPlayerWatching(true);
    Result().ShowResult();
    EXPECT_TRUE(Find("Panel").ActiveSelf());
    EXPECT_EQ(Label("Panel/Total"), "40") << "the count starts at the money before the run";
    EXPECT_EQ(Label("Panel/Earned"), "+4 coins this run");
    EXPECT_TRUE(Find("Panel/Best").ActiveSelf());
    EXPECT_EQ(Label("Panel/Best/Text"), "The Rubber Duck made 2 coins");
    EXPECT_EQ(On<render::TemplatePreview>("Panel/Best/Picture").shownTemplate->Name(), "Duck")
        << "the picture of the item's button";
    // The duck costs 50, so 50 - 44 leaves 6. The goal is worked out from the credited money, not
    // from the 40 at which the count starts.
    EXPECT_EQ(Label("Panel/Next"), "Next: Rubber Duck in 6 coins");
    // Sixty steps of 0.05 make 3 seconds, which is past the 1 second count but short of the 4
    // second hold. The total is therefore final and no message has been sent.
    Step(60, 0.05f);
    EXPECT_EQ(Label("Panel/Total"), "44");
    EXPECT_TRUE(Messages().empty()) << "the result holds while it is watched";
}

TEST_F(RunResultTest, UncreditedCoinsShowNoBestMoment) {
    Hit(Throw("Egg"));
    World().SetPlayerWatching(true);
    Result().ShowResult();  // the controller never credited the coin
    // The earned text follows the credited money, not the hits, so one uncredited coin still reads
    // as no coins and the best item stays hidden.
    EXPECT_EQ(Label("Panel/Earned"), "Nothing this time");
    EXPECT_FALSE(Find("Panel/Best").ActiveSelf());
    EXPECT_EQ(Label("Panel/Total"), "40");
}

TEST_F(RunResultTest, TheNextGoalIsWhatTheMoneyBuysNowElseTheNearerOne) {
    struct Case {
        float money;
        int unlockable;    // the controller's next item to unlock
        bool allUnlocked;  // every item unlocked: only capacity is left
        const char* next;
    };
    // The rows imply prices of 50 for the duck and 5,000 for capacity 6. With 49 the duck is 1
    // coin away, in the singular; with 100 the capacity is 4,900 away and nearer than item 10.
    // Exactly 50 already buys the duck, and larger amounts are grouped with a comma.
    const Case cases[] = {
        {49.0f, 1, false, "Next: Rubber Duck in 1 coin"},
        {50.0f, 1, false, "You can unlock the Rubber Duck now!"},
        {100.0f, 10, false, "Next: capacity 6 in 4,900 coins"},
        {6000.0f, 10, false, "You can buy capacity 6 now!"},
        {4000.0f, 1, true, "Next: capacity 6 in 1,000 coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        // A new scene for each row gives a result that has not been shown yet. Load also resets
        // the money to 40, so the row's own amount has to be set after it.
        Load();
        World().SetPlayerWatching(true);
        {
            engine::ScopedService<engine::RandomSource> guardSeeds{seeds};
            // Writes the flag whether it is true or false, so a row does not depend on what the
            // previous one saved. The first item, index 0, is left as it is.
            for (int i = 1; i < GameProgress::kItemCount; ++i) GameProgress::SetMicrowaveableUnlocked(i, c.allUnlocked);
        }
        SetMoney(c.money);
        // Set after Load, which creates a new controller, and before ShowResult, which picks the
        // goal.
        On<game::GameMaster>("Master").unlockableIndex = c.unlockable;
        Result().ShowResult();
        EXPECT_EQ(Label("Panel/Next"), c.next);
    }
}

TEST_F(RunResultTest, NobodyWatchingItMovesOnAtOnce) {
    Result().ShowResult();
    EXPECT_FALSE(Find("Panel").ActiveSelf());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Leave"}) << "nobody watches: on at once";
}

TEST_F(RunResultTest, AWatchedResultMovesOnOnceAfterItsHoldOfRealTime) {
    World().SetPlayerWatching(true);
    World().SetGameSpeed(2.0f);  // the hold is real time
    Result().ShowResult();
    // 39 steps of 0.1 make 3.9 seconds, just under the hold of 4. Were the hold measured in game
    // time, the doubled speed would have made it 7.8 and the message would already be there.
    Step(39, 0.1f);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Result().Showing());
    // Reaches 4.1 seconds; the second step leaves room for rounding in the sum of the tenths.
    Step(2, 0.1f);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Leave"});
    EXPECT_FALSE(Result().Showing());
    EXPECT_TRUE(Find("Panel").ActiveSelf()) << "the picture stays until the scene goes";
    // Neither a late tap nor 5 more seconds may send a second "Leave", since the exact list
    // comparison below would then fail.
    Result().Continue();
    Step(50, 0.1f);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Leave"}) << "only once";
}

TEST_F(RunResultTest, ATapDuringTheCountShowsTheTotalAndMovesOn) {
    Hit(Throw("Cube"));
    Credit();
    World().SetPlayerWatching(true);
    Result().ShowResult();
    // Only a tenth of the 1 second count has passed, so the total of 41 below must come from
    // Continue finishing the count at once.
    Step(1, 0.1f);
    Result().Continue();
    EXPECT_EQ(Label("Panel/Total"), "41");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Leave"});
}

TEST_F(RunResultTest, ABadlyAuthoredResultIsRefusedNamingItsField) {
    // The fields are pasted into the scene as raw JSON. The check looks for the message within the
    // reported problem, so other text around it does not matter.
    const struct {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("gameMaster": "Master", "thrower": "Thrower", "total": "Panel/Total")", "field \"panel\""},
        {R"("gameMaster": "Master", "thrower": "Thrower", "panel": "Panel", "total": "Panel/Total", "holdSeconds": 0)",
         "field \"holdSeconds\": must be above 0"},
        {R"("gameMaster": "Master", "thrower": "Thrower", "panel": "Panel", "total": "Panel/Total")",
         "field \"itemNames\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test.AddScene("Bad", std::string(R"({ "objects": [
            { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
            { "name": "Master", "components": [ { "type": "GameMaster", "fields": { "flowchart": "Flowchart" } } ] },
            { "name": "Thrower", "components": [ { "type": "Thrower", "fields": { "gameMaster": "Master" } } ] },
            { "name": "Panel", "children": [ { "name": "Total", "components": [ { "type": "Text" },
                { "type": "AudioSource" }, { "type": "TextPostDailyRewardsCoinAmount" } ] } ] },
            { "name": "Result", "components": [ { "type": "RunResultPanel", "fields": { )") +
                                 c.fields + " } } ] } ] }");
        const std::string problem = test.LoadScene("Bad");
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
    }
}

}  // namespace
