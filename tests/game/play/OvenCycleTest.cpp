/*
 * Takes the controller through whole oven runs in the small play scene and checks what a run
 * switches, plays, credits and tells the flowchart. A test first writes the player's saved state,
 * then opens the scene, then presses start; the oven itself runs only after StartMicrowaving,
 * which the tests call in the flowchart's place. Time moves by physics steps of 0.02 s, so a
 * moment in the cycle can be pinned to one step. The flowchart's message list shows how far the
 * controller got.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/state/SavedKeys.h"
#include "tests/game/play/PlayScene.h"

namespace play_testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OvenCycleTest : public PlayScene {};

// Presses the button but leaves out StartMicrowaving, so the checks see the state between the
// press and the run.
TEST_F(OvenCycleTest, StartTakesAUnitAndHandsTheOvenStartToTheFlowchart) {
    NewPlayer(10.0f);
    // Seven units less these two leaves five; the start below takes one more, hence the 4.
    game::EnergyManager::UseEnergy();
    game::EnergyManager::UseEnergy();  // at the maximum: the next use starts the refill
    Open();
    EXPECT_EQ(Label("Refill"), "");
    // The scene has DiscountPrompt inactive from the start, so the check that it closed would mean
    // nothing without this call.
    Upgrade().ShowPrompt();
    Master().StartButtonClicked();

    EXPECT_THAT(Messages(), ElementsAre("EnergyUseAnimation", "StartMicrowaveInitialization"));
    EXPECT_EQ(game::EnergyManager::GetEnergy(), 4);
    EXPECT_TRUE(On<game::MoveTo>("Door").Enabled());
    EXPECT_EQ(Label("Energy"), "4") << "both displays redraw at once";
    EXPECT_NE(Label("Refill"), "");
    EXPECT_FALSE(Active("DiscountPrompt")) << "the capacity prompt closes";
    EXPECT_FALSE(Active("Thrower"));
    EXPECT_FALSE(On<ui::Button>("Start").interactable);
    EXPECT_FALSE(On<ui::Button>("Quit").interactable);
    EXPECT_FALSE(On<ui::Button>("Items/Item0").interactable);
    EXPECT_EQ(Speaker().PlayingClip(), "start");
    EXPECT_EQ(test.Prefs().GetInt(game::keys::kTapGuide), 1);
    EXPECT_FALSE(Master().IsMicrowaving()) << "the oven waits for the flowchart's start sequence";
}

TEST_F(OvenCycleTest, StartWithoutEnergyOnlyTellsTheFlowchartAndLeavesTheControlsOff) {
    NewPlayer(10.0f);
    UseAllEnergy();
    Open();
    Master().StartButtonClicked();

    // ElementsAre compares the entire list, so this also rules out the energy animation and the
    // initialization message.
    EXPECT_THAT(Messages(), ElementsAre("OnStartMicrowaveButOutOfEnergy"));
    EXPECT_FALSE(On<game::MoveTo>("Door").Enabled());
    EXPECT_FALSE(Active("Thrower"));
    EXPECT_FALSE(On<ui::Button>("Start").interactable);
    EXPECT_FALSE(On<ui::Button>("Items/Item3").interactable);
}

// Steps the cycle one physics step per frame and notes the cycle time at which each switch happened,
// together with the cycle time of the step before.
struct Switch {
    // -1 means the switch was never seen, and then the lower bound in the checks fails.
    float at = -1.0f;
    float before = -1.0f;
};

TEST_F(OvenCycleTest, EachSwitchComesOnTheFirstStepAtOrAfterItsTime) {
    NewPlayer(10.0f);
    Open();
    StartOven();
    EXPECT_FALSE(Shining("PreLight"));
    EXPECT_TRUE(Shining("RunLight"));
    EXPECT_TRUE(On<game::MicrowavePlate>("Plate").Enabled());
    EXPECT_EQ(Speaker().PlayingClip(), "oven");
    EXPECT_TRUE(Speaker().loop);

    Switch itemsOn, ovenOff, sceneEnd;
    int targetSwitchedOn = 0;
    float previous = -1.0f;
    // 2000 steps are 40 s, well past the end at 18.5 s, so a cycle that never stops cannot hang
    // the test.
    for (int i = 0; i < 2000 && Master().IsMicrowaving(); ++i) {
        // Read before the step because Elapsed is back at 0 once the cycle has ended. A step
        // decides on the time it finds: the items come on in the one that finds about 3.5 s, after
        // one that found about 3.48 s.
        const float now = Master().Elapsed();
        const bool itemsWereOn = On<game::Microwaveable>("Thrown").Enabled();
        const bool ovenWasOn = Shining("RunLight");
        const bool targetWasOn = On<game::MicrowaveableTarget>("Target").Enabled();
        test.Step();
        if (!targetWasOn && On<game::MicrowaveableTarget>("Target").Enabled()) ++targetSwitchedOn;
        if (!itemsWereOn && On<game::Microwaveable>("Thrown").Enabled()) itemsOn = {now, previous};
        if (ovenWasOn && !Shining("RunLight")) ovenOff = {now, previous};
        if (!Master().IsMicrowaving()) sceneEnd = {now, previous};
        previous = now;
    }

    // In each pair the first line rules out a switch that comes too early and the second one that
    // comes a step late.
    EXPECT_GE(itemsOn.at, 3.5f);
    EXPECT_LT(itemsOn.before, 3.5f);
    EXPECT_GE(ovenOff.at, 13.5f);
    EXPECT_LT(ovenOff.before, 13.5f);
    EXPECT_GE(sceneEnd.at, 18.5f);
    EXPECT_LT(sceneEnd.before, 18.5f);

    EXPECT_TRUE(Shining("PostLight"));
    EXPECT_FALSE(On<game::MicrowavePlate>("Plate").Enabled());
    EXPECT_FALSE(On<game::MicrowaveableTarget>("Target").Enabled());
    EXPECT_EQ(targetSwitchedOn, 1);
    EXPECT_EQ(Speaker().PlayingClip(), "done");
    EXPECT_FALSE(Speaker().loop);
    EXPECT_THAT(Messages(), ElementsAre("EnergyUseAnimation", "StartMicrowaveInitialization", "EndOfSceneReload"));

    test.Step(100);
    EXPECT_EQ(Messages().size(), 3u) << "an ended cycle does nothing more";
    EXPECT_EQ(Master().Elapsed(), 0.0f);
}

TEST_F(OvenCycleTest, TheSpeedButtonShowsFromTheSecondRunOn) {
    NewPlayer(10.0f);
    Open();
    StartOven();
    EXPECT_FALSE(Active("Speed"));
    RunCycleToEnd();
    EXPECT_EQ(test.Prefs().GetInt(game::keys::kSpeedButton), 1);

    // The reload keeps the saved values, so this second run finds the key the first one left.
    Open();
    EXPECT_FALSE(Active("Speed"));
    StartOven();
    EXPECT_TRUE(Active("Speed"));
    RunCycleToEnd();
    EXPECT_FALSE(Active("Speed")) << "hidden again when the scene ends";
}

TEST_F(OvenCycleTest, FastForwardSkipsTheWarmUpAndDoublesTheSpeedUntilPressedAgain) {
    NewPlayer(10.0f);
    Open();
    StartOven();
    test.Step(50);
    EXPECT_NEAR(Master().Elapsed(), 1.0f, 1e-4f);

    Master().SpeedButtonClicked();
    // The press at about 1 s moves the time to exactly 3 s, still short of the 3.5 s at which the
    // items come on.
    EXPECT_EQ(Master().Elapsed(), 3.0f);
    EXPECT_EQ(test.World().GameSpeed(), 2.0f);
    EXPECT_FALSE(Active("Speed/Fast"));
    EXPECT_TRUE(Active("Speed/Normal"));
    EXPECT_EQ(Speaker().PlayingClip(), "yes");

    test.Step(50);  // one second of real time is two of game time
    EXPECT_NEAR(Master().Elapsed(), 5.0f, 1e-4f);
    Master().SpeedButtonClicked();
    EXPECT_NEAR(Master().Elapsed(), 5.0f, 1e-4f);
    EXPECT_EQ(test.World().GameSpeed(), 1.0f);
    EXPECT_TRUE(Active("Speed/Fast"));

    // Turned on again so that the cycle ends in fast-forward; otherwise the check for normal speed
    // at the end would prove nothing.
    Master().SpeedButtonClicked();
    EXPECT_NEAR(Master().Elapsed(), 5.0f, 1e-4f) << "past the warm-up nothing is skipped";
    RunCycleToEnd();
    EXPECT_EQ(test.World().GameSpeed(), 1.0f) << "the scene ends at normal speed";
    EXPECT_FALSE(Master().IsFastForwarding());
}

struct CoinCase {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // How often CoinSpawned is called, which is what the label follows.
    int counted;
    // Objects tagged Coin in the world when the oven stops.
    int present;
    float credited;
};

class CoinCreditTest : public PlayScene, public testing::WithParamInterface<CoinCase> {};

TEST_P(CoinCreditTest, CoinsAreCreditedOnlyWhenEveryCountedCoinIsThere) {
    NewPlayer(10.0f);
    game::GameProgress::SetCumulativeMoney(10.0f);
    Open();
    StartOven();
    for (int i = 0; i < GetParam().present; ++i) {
        test.World().CreateObject("Coin" + std::to_string(i)).SetTag("Coin");
    }
    for (int i = 0; i < GetParam().counted; ++i) {
        Master().CoinSpawned();
    }
    // The label runs ahead of the balance: with ten counted it shows 20 while the saved money is
    // still 10.
    EXPECT_EQ(Label("Coins"), std::to_string(10 + GetParam().counted));
    EXPECT_EQ(game::GameProgress::GetMoney(), 10.0f) << "nothing is credited before the oven stops";

    RunCycleToEnd();
    EXPECT_EQ(game::GameProgress::GetMoney(), 10.0f + GetParam().credited);
    EXPECT_EQ(game::GameProgress::GetCumulativeMoney(), 10.0f + GetParam().credited);
}

// The two numbers have to be equal: a missing coin voids the credit, and so does one that was
// never counted.
INSTANTIATE_TEST_SUITE_P(Counts, CoinCreditTest,
                         testing::Values(CoinCase{"TenOfTen", 10, 10, 10.0f}, CoinCase{"TenOfNine", 10, 9, 0.0f},
                                         CoinCase{"NineOfTen", 9, 10, 0.0f}, CoinCase{"None", 0, 0, 0.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OvenCycleTest, QuittingWithoutAPaidThrowLeavesAtOnce) {
    NewPlayer(10.0f);
    Open();
    // The call uses up a throw and does not merely ask: in the next test the fourth one costs 1,
    // so 10 becomes 9.
    ASSERT_TRUE(Master().ThrowerCanThrow());  // a free throw
    Master().QuitButtonClicked();

    EXPECT_THAT(Messages(), ElementsAre("QuitGame"));
    EXPECT_FALSE(Active("QuitPrompt"));
    EXPECT_FALSE(Active("Thrower"));
    EXPECT_FALSE(On<ui::Button>("Quit").interactable);
}

TEST_F(OvenCycleTest, QuittingAfterAPaidThrowAsksFirst) {
    NewPlayer(10.0f);
    Open();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Master().ThrowerCanThrow());  // three free, one paid
    }
    Master().QuitButtonClicked();
    EXPECT_TRUE(Active("QuitPrompt"));
    EXPECT_THAT(Messages(), IsEmpty());

    Master().QuitDialogOnCancel();
    EXPECT_FALSE(Active("QuitPrompt"));
    EXPECT_EQ(Speaker().PlayingClip(), "no");
    EXPECT_TRUE(On<ui::Button>("Start").interactable);

    Master().QuitButtonClicked();
    Master().QuitDialogOnConfirm();
    EXPECT_THAT(Messages(), ElementsAre("QuitGame"));
    EXPECT_EQ(game::GameProgress::GetMoney(), 9.0f) << "nothing is refunded";
}

TEST_F(OvenCycleTest, TheTrailerEndStopsTheOvenAndCreditsWithoutEndingTheScene) {
    NewPlayer(10.0f);
    Open();
    StartOven();
    test.Step(200);
    ASSERT_TRUE(On<game::Microwaveable>("Thrown").Enabled());
    Master().ForceDisableMicrowaveablesForTrailer();
    EXPECT_FALSE(On<game::Microwaveable>("Thrown").Enabled());
    EXPECT_FALSE(On<game::MicrowaveableTarget>("Target").Enabled());

    test.World().CreateObject("Coin").SetTag("Coin");
    Master().CoinSpawned();
    Master().ForceEndMicrowaveForTrailer();
    // 20 s, longer than a full cycle, so an EndOfSceneReload would be in the list by now if one
    // were coming.
    test.Step(1000);
    EXPECT_EQ(game::GameProgress::GetMoney(), 11.0f);
    EXPECT_FALSE(Master().IsMicrowaving());
    EXPECT_THAT(Messages(), ElementsAre("EnergyUseAnimation", "StartMicrowaveInitialization"));
}

}  // namespace
}  // namespace play_testing
