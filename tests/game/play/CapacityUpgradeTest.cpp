/*
 * Plays through the capacity upgrade prompt in a full play scene: opening it, lowering the price
 * with rewarded ads, buying, cancelling and failing. The scripted ad SDK records each load the
 * manager asks for, and a test then fills that load and makes the ad earn, close or fail by hand.
 * A reward reaches the prompt's text only on the next frame, so the tests step the world before
 * reading it. The discount level lasts from one ad to the next and is dropped by buying or
 * cancelling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/state/EUCookieConsentManager.h"
#include "game/text/NumberFormat.h"
#include "tests/game/play/PlayScene.h"

namespace play_testing {
namespace {

using testing::ElementsAre;

constexpr const char* kAdUnavailable =
    "Discount currently unavailable.\r\nWait & try again in a moment (and make sure you are connected to the "
    "internet).";
constexpr const char* kAdIncomplete = "Sorry, the ad needs to be completed to claim the discount.";

/// The prompt on a player who has agreed to ads, with the scripted SDK answering every load.
class CapacityUpgradeTest : public PlayScene {
protected:
    // Consent is given before the scene opens, since without it the prompt asks for no ad at all.
    void OpenWithMoney(float money) {
        NewPlayer(money);
        game::EUCookieConsentManager::SetPersonalizedAdsConsent();
        Open();
    }

    game::AdmobRewardedAdManager& Manager() { return On<game::AdmobRewardedAdManager>("Ads"); }

    /// Fills the load in flight, presses the discount button and returns the ad it showed.
    std::shared_ptr<testing_support::ScriptedRewardedAd> ShowDiscountAd() {
        // Loads are kept in the order they were asked for, so the last entry is the one in flight.
        EXPECT_TRUE(Manager().AdLoading()) << "the prompt asked for no ad";
        auto ad = ads.FillRewarded(ads.rewardedLoads.size() - 1);
        Upgrade().DiscountButtonPressed();
        // The ad was filled just above and is new, so a count of 1 can only come from this press.
        EXPECT_EQ(ad->showCount, 1) << "the discount button showed no ad";
        return ad;
    }

    /// Watches one discount ad to its end; the prompt is rebuilt on the frame after the reward.
    void WatchDiscountAd() {
        // The reward comes before the close; an ad closed without one counts as not completed and
        // earns no discount.
        auto ad = ShowDiscountAd();
        ad->EarnReward();
        ad->Close();
        test.Step();
    }

    // The prompt has two forms, one with the discount button and one without. The text is read
    // from the form on screen, so callers need not know how many ads were watched.
    std::string PromptText() { return Label(Active("DiscountPrompt") ? "DiscountPrompt/Text" : "PlainPrompt/Text"); }
};

// The steps are 3, 4 and 5 % off the full price, not off the previous one: 5,000 becomes 4,850,
// 4,800 and 4,750, and 17,500 ends at 16,625. After the third ad no further discount is offered
// and the plain form appears.
TEST_F(CapacityUpgradeTest, EachWatchedAdTakesAFurtherStepOffThePrice) {
    struct Case {
        int capacityLevel;
        int adsWatched;
        const char* prompt;
        bool discountOffered;
    };
    const Case cases[] = {
        {0, 0, "Increase capacity to 6 for $5,000?", true},  {0, 1, "Increase capacity to 6 for $4,850?", true},
        {0, 2, "Increase capacity to 6 for $4,800?", true},  {0, 3, "Increase capacity to 6 for $4,750?", false},
        {1, 0, "Increase capacity to 7 for $17,500?", true}, {1, 3, "Increase capacity to 7 for $16,625?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity level " << c.capacityLevel << ", " << c.adsWatched << " ads");
        game::GameProgress::SetCapacityLevel(c.capacityLevel);
        OpenWithMoney(0.0f);
        Upgrade().ShowPrompt();
        EXPECT_EQ(Speaker().PlayingClip(), "ask");
        for (int ad = 0; ad < c.adsWatched; ++ad) {
            // Kept to show that neither the reward nor the close changes the text; only the
            // following frame does.
            const std::string before = PromptText();
            auto shown = ShowDiscountAd();
            shown->EarnReward();
            shown->Close();
            EXPECT_EQ(PromptText(), before) << "the reward redraws nothing before the next frame";
            test.Step();
        }
        EXPECT_EQ(PromptText(), c.prompt);
        EXPECT_EQ(Active("DiscountPrompt"), c.discountOffered);
        EXPECT_EQ(Active("PlainPrompt"), !c.discountOffered);
        EXPECT_EQ(Upgrade().DiscountLevel(), c.adsWatched);
        // Further frames without a new reward must leave the text as it is.
        test.Step(3);
        EXPECT_EQ(PromptText(), c.prompt) << "the prompt is rebuilt once, not on every frame";
    }
}

// The amounts sit around the lowered price of 4,750: one short of it fails and keeps its 4,749,
// the exact sum buys and leaves 0, and 10,000 leaves 5,250.
TEST_F(CapacityUpgradeTest, UpgradeSpendsTheDiscountWhetherTheMoneySufficesOrNot) {
    struct Case {
        float money;
        bool bought;
        float moneyAfter;
    };
    // Three ads take 5 % off the 5,000.
    const Case cases[] = {{4749.0f, false, 4749.0f}, {4750.0f, true, 0.0f}, {10000.0f, true, 5250.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " money");
        game::GameProgress::SetCapacityLevel(0);
        OpenWithMoney(c.money);
        Upgrade().ShowPrompt();
        for (int ad = 0; ad < 3; ++ad) {
            WatchDiscountAd();
        }
        ASSERT_TRUE(Active("PlainPrompt"));
        Upgrade().UpgradeButtonPressed();

        EXPECT_FALSE(Active("PlainPrompt"));
        EXPECT_FLOAT_EQ(game::GameProgress::GetMoney(), c.moneyAfter);
        // Level 0 stands for a capacity of 5, so one purchase gives 6 and a refused one leaves 5.
        EXPECT_EQ(game::GameProgress::GetCapacity(), c.bought ? 6 : 5);
        EXPECT_EQ(Label("Capacity"), c.bought ? "Capacity: 6" : "Capacity: 5");
        EXPECT_EQ(Label("Coins"), game::FormatN0(c.moneyAfter));
        EXPECT_EQ(Active("Modal"), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(Label("Modal/Text"), "Not enough money.");
            EXPECT_EQ(Speaker().PlayingClip(), "sorry");
        }
        // A refused purchase uses up the discount too, so the player has to watch the ads again to
        // get the lower price back.
        EXPECT_EQ(Upgrade().DiscountLevel(), 0);

        // Opened again, the prompt asks the full price in both cases: 17,500 for the next step
        // after a purchase, 5,000 for the same step after a refusal.
        Upgrade().ShowPrompt();
        EXPECT_EQ(PromptText(),
                  c.bought ? "Increase capacity to 7 for $17,500?" : "Increase capacity to 6 for $5,000?");
        EXPECT_TRUE(Active("DiscountPrompt"));
        EXPECT_FALSE(Active("Modal")) << "the prompt closes the controller's dialog";
    }
}

// Two ads bring the price to 4,800 and a cancel puts it back to 5,000. One more ad gives 4,850,
// and that price must survive both an ad closed early and an ad that fails to show.
TEST_F(CapacityUpgradeTest, CancelDropsTheDiscountAndTheAdDialogsKeepIt) {
    OpenWithMoney(0.0f);
    Upgrade().ShowPrompt();
    WatchDiscountAd();
    WatchDiscountAd();
    ASSERT_EQ(PromptText(), "Increase capacity to 6 for $4,800?");
    Upgrade().CancelButtonPressed();
    EXPECT_EQ(Speaker().PlayingClip(), "no");
    EXPECT_FALSE(Active("DiscountPrompt"));
    Upgrade().ShowPrompt();
    EXPECT_EQ(PromptText(), "Increase capacity to 6 for $5,000?");

    WatchDiscountAd();
    // Closed without a reward, so the manager cannot yet tell whether one is still on its way.
    auto closedEarly = ShowDiscountAd();
    closedEarly->Close();
    test.Step(30);  // the manager waits a moment for a late reward
    EXPECT_TRUE(Active("WideModal"));
    EXPECT_EQ(Label("WideModal/Text"), kAdIncomplete);
    EXPECT_FALSE(Active("DiscountPrompt"));
    EXPECT_EQ(Speaker().PlayingClip(), "sorry");

    Upgrade().ShowPrompt();
    EXPECT_FALSE(Active("WideModal"));
    EXPECT_EQ(PromptText(), "Increase capacity to 6 for $4,850?");
    auto failing = ShowDiscountAd();
    // Unlike the early close, a failure to show needs no waiting: the dialog is up before another
    // frame has run.
    failing->FailToShow();
    EXPECT_TRUE(Active("WideModal"));
    EXPECT_EQ(Label("WideModal/Text"), kAdUnavailable);
    Upgrade().ShowPrompt();
    EXPECT_EQ(PromptText(), "Increase capacity to 6 for $4,850?");
}

TEST_F(CapacityUpgradeTest, TheDiscountButtonWaitsForAnAdTheManagerReportedLoaded) {
    OpenWithMoney(0.0f);
    // Without this callback the manager still holds the ad, but the prompt is never told. It is
    // cleared before the prompt opens and asks for a load.
    Manager().onAdLoaded = {};  // an ad arrives unannounced
    Upgrade().ShowPrompt();
    auto unannounced = ads.FillRewarded(0);
    ASSERT_TRUE(Manager().IsRewardedAdLoaded());
    Upgrade().DiscountButtonPressed();

    EXPECT_EQ(unannounced->showCount, 0);
    EXPECT_TRUE(Active("WideModal"));
    EXPECT_EQ(Label("WideModal/Text"), kAdUnavailable);
    EXPECT_FALSE(Active("DiscountPrompt"));
    // The first load came with the opening of the prompt, the second with the press that found no
    // announced ad.
    EXPECT_EQ(ads.rewardedLoads.size(), 2u) << "a fresh load is asked for";
    EXPECT_EQ(Upgrade().DiscountLevel(), 0);
}

// The ad is filled and then left unused by the cancel. An unchanged number of loads shows that
// reopening asks for nothing, and the press then shows that very ad.
TEST_F(CapacityUpgradeTest, OpeningThePromptAgainKeepsTheAdThatIsReady) {
    OpenWithMoney(0.0f);
    Upgrade().ShowPrompt();
    auto ready = ads.FillRewarded(ads.rewardedLoads.size() - 1);
    Upgrade().CancelButtonPressed();
    const std::size_t loads = ads.rewardedLoads.size();

    Upgrade().ShowPrompt();
    EXPECT_EQ(ads.rewardedLoads.size(), loads) << "a new load would have thrown the ready ad away";
    Upgrade().DiscountButtonPressed();
    EXPECT_EQ(ready->showCount, 1);
}

// NewPlayer and Open are called directly, as OpenWithMoney would give the consent.
TEST_F(CapacityUpgradeTest, WithoutConsentTheDiscountIsUnavailableEveryTime) {
    NewPlayer(0.0f);
    Open();
    Upgrade().ShowPrompt();
    EXPECT_TRUE(ads.rewardedLoads.empty());
    // The second press shows that the first one left nothing behind that would start a load or
    // change the answer.
    for (int press = 0; press < 2; ++press) {
        Upgrade().DiscountButtonPressed();
        EXPECT_EQ(Label("WideModal/Text"), kAdUnavailable);
        Upgrade().ShowPrompt();
    }
    EXPECT_TRUE(ads.rewardedLoads.empty());
    EXPECT_EQ(PromptText(), "Increase capacity to 6 for $5,000?");
}

// Each direction is checked: opening the prompt closes a dialog of the controller, and opening a
// dialog closes the prompt. The hints stop while the prompt is open and come back on cancel.
TEST_F(CapacityUpgradeTest, ThePromptAndTheControllersDialogsCloseEachOther) {
    OpenWithMoney(100.0f);
    Master().MicrowaveableItemButtonClicked(1);  // the unlock dialog
    ASSERT_TRUE(Active("UnlockPrompt"));
    Upgrade().ShowPrompt();
    EXPECT_FALSE(Active("UnlockPrompt"));
    EXPECT_TRUE(Active("DiscountPrompt"));
    EXPECT_FALSE(Guide().Enabled()) << "the hints wait while the prompt is open";
    Upgrade().CancelButtonPressed();
    EXPECT_TRUE(Guide().Enabled());

    // open is a plain function pointer, so the lambdas below may capture nothing and are handed
    // the controller instead.
    struct Case {
        const char* action;
        void (*open)(game::GameMaster&);
        const char* dialog;
    };
    const Case cases[] = {
        {"the unlock dialog", [](game::GameMaster& master) { master.MicrowaveableItemButtonClicked(1); },
         "UnlockPrompt"},
        {"the quit dialog",
         [](game::GameMaster& master) {
             for (int i = 0; i < 4; ++i) master.ThrowerCanThrow();  // three free, one paid
             master.QuitButtonClicked();
         },
         "QuitPrompt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Upgrade().ShowPrompt();
        c.open(Master());
        EXPECT_FALSE(Active("DiscountPrompt"));
        EXPECT_TRUE(Active(c.dialog));
        Upgrade().ShowPrompt();
        EXPECT_FALSE(Active(c.dialog));
    }
    // Opening and closing these dialogs must send the flowchart nothing.
    EXPECT_THAT(Messages(), testing::IsEmpty());
}

}  // namespace
}  // namespace play_testing
