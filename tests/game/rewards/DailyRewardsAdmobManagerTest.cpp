#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/rewards/DailyRewardsAdmobManager.h"
#include "tests/game/rewards/RewardsScene.h"

namespace rewards_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The screen open with the day-2 reward of 20 coins due; the gate has asked for its first
/// background rewarded ad.
class DailyRewardGate : public RewardsScene {
public:
    // The reward is made due before the screen loads, since the gate preloads nothing while none
    // is due.
    void Open() {
        RewardDueOnDay(2);
        LoadScreen();
        Frame();
    }
    // Public because the case lambdas call it through a DailyRewardGate reference, and C++ does
    // not let a derived test class reach a protected member that way.
    game::DailyRewardsAdmobManager& Gate() { return On<game::DailyRewardsAdmobManager>("Gate"); }
    /// A rewarded ad filled and shown to the player by a claim.
    std::shared_ptr<testing_support::ScriptedRewardedAd> ShowPreloadedRewarded() {
        // Fills the preload, so Open must have run first. The claim then shows the ad without a
        // further load.
        auto ad = sdk.FillRewarded(0);
        Gate().UserClaiming();
        EXPECT_EQ(ad->showCount, 1);
        ad->canShow = false;  // a shown ad is spent
        return ad;
    }
};

TEST_F(DailyRewardGate, AWatchedAdCreditsTheRewardInTheNextFrameAndNoAdCreditsNothing) {
    struct Case {
        const char* name;
        std::function<void(DailyRewardGate&)> play;
        float credited;
        std::vector<std::string> messages;
        std::size_t rewardedLoads;
        std::size_t interstitialLoads;
    };
    const Case cases[] = {
        {"a preloaded rewarded ad is shown at once and its reward credited",
         [](DailyRewardGate& t) {
             auto ad = t.ShowPreloadedRewarded();
             ad->EarnReward();
             EXPECT_EQ(t.Credited(), 0.0f) << "never inside the callback";
             ad->Close();
         },
         20.0f,
         {"DailyRewardsOnClaimed"},
         1,
         0},
        {"two reward callbacks before the next frame credit once",
         [](DailyRewardGate& t) {
             auto ad = t.ShowPreloadedRewarded();
             ad->EarnReward();
             ad->EarnReward();
             ad->Close();
             t.Frame();
             ad->EarnReward();  // and a late repeat after the credit adds nothing either
         },
         20.0f,
         {"DailyRewardsOnClaimed"},
         1,
         0},
        {"only an interstitial came: closing it at once still earns the reward",
         [](DailyRewardGate& t) {
             t.sdk.FailRewarded(0);
             t.sdk.FailRewarded(1);
             auto ad = t.sdk.FillInterstitial(0);
             t.Gate().UserClaiming();
             EXPECT_EQ(ad->showCount, 1);
             ad->Close();
             ad->Close();
         },
         20.0f,
         {"DailyRewardsOnClaimed"},
         2,
         1},
        {"a rewarded ad closed before its reward earns nothing and says nothing",
         [](DailyRewardGate& t) {
             auto ad = t.ShowPreloadedRewarded();
             ad->Close();
             t.Frame();
             t.Gate().UserClaiming();
             EXPECT_EQ(ad->destroyCount, 1) << "the spent ad is let go";
         },
         0.0f,
         {},
         2,
         0},
        {"the network down while waiting: one error, then no load until the next claim",
         [](DailyRewardGate& t) {
             t.Gate().UserClaiming();  // the background load is still out
             t.sdk.FailRewarded(0);    // a new rewarded load and the interstitial start
             t.sdk.FailRewarded(1);    // the rewarded one starts again
             t.sdk.FailInterstitial(0);
             EXPECT_THAT(t.Messages(), IsEmpty()) << "a rewarded load is still out";
             t.sdk.FailRewarded(2);
             t.Gate().UserCanceled();
             t.Frame();
             EXPECT_EQ(t.sdk.rewardedLoads.size(), 3u);
             EXPECT_EQ(t.sdk.interstitialLoads.size(), 1u);
             t.Gate().UserClaiming();  // the next claim tries again
         },
         0.0f,
         {"DailyRewardsOnError"},
         4,
         1},
        {"background preload with the network down: two rewarded tries, one interstitial, then nothing",
         [](DailyRewardGate& t) {
             t.sdk.FailRewarded(0);
             t.sdk.FailRewarded(1);
             t.sdk.FailInterstitial(0);
             t.Gate().UserCanceled();
         },
         0.0f,
         {},
         2,
         1},
        {"cancel while waiting: the ad that comes later is not shown but kept for the next claim",
         [](DailyRewardGate& t) {
             t.Gate().UserClaiming();
             t.Gate().UserCanceled();
             auto ad = t.sdk.FillRewarded(0);
             EXPECT_EQ(ad->showCount, 0);
             t.Gate().UserClaiming();
             EXPECT_EQ(ad->showCount, 1);
             ad->EarnReward();
         },
         20.0f,
         {"DailyRewardsOnClaimed"},
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test.Prefs().DeleteAll();
        SetConsent(game::EUCookieConsentManager::CONSENT_PERSONALIZED_ADS);
        game::GameProgress::SetIntroCutscenePlayed(true);
        sdk.rewardedLoads.clear();
        sdk.interstitialLoads.clear();
        Open();
        ASSERT_EQ(sdk.rewardedLoads.size(), 1u) << "the open screen preloads";

        c.play(*this);
        Frame();
        Frame();

        EXPECT_EQ(Credited(), c.credited);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(sdk.rewardedLoads.size(), c.rewardedLoads);
        EXPECT_EQ(sdk.interstitialLoads.size(), c.interstitialLoads);
    }
}

TEST_F(DailyRewardGate, WithoutConsentAClaimWaitsQuietlyUntilConsentIsGiven) {
    SetConsent(game::EUCookieConsentManager::NO_CONSENT);
    Open();
    Gate().UserClaiming();
    Frame();
    EXPECT_TRUE(sdk.rewardedLoads.empty());
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_TRUE(Gate().UserWaitingForAd());

    // Storing the choice is not enough here: the gate is told of the change, and that call starts
    // the load the waiting claim needs.
    SetConsent(game::EUCookieConsentManager::CONSENT_NON_PERSONALIZED_ADS);
    Gate().OnEUCookieConsentChange();
    ASSERT_EQ(sdk.rewardedLoads.size(), 1u);
    EXPECT_EQ(testing_support::Describe(sdk.rewardedLoads[0].request), "npa=1");
    EXPECT_EQ(sdk.rewardedLoads[0].adUnitId, "rewarded-unit");
    // UserClaiming is not called again, so the ad is shown on the strength of the claim made
    // before consent was given.
    auto ad = sdk.FillRewarded(0);
    EXPECT_EQ(ad->showCount, 1) << "the waiting player sees the ad as soon as it comes";
}

TEST_F(DailyRewardGate, NothingIsLoadedWhileNoRewardIsDue) {
    StreakStarted(3, 0);  // the rewardless first day
    LoadScreen();
    Frame();
    // The same call starts a load in the test above. Three hours into the streak there is no
    // reward to earn, so it must start none.
    Gate().OnEUCookieConsentChange();
    EXPECT_TRUE(sdk.rewardedLoads.empty());
    EXPECT_TRUE(sdk.interstitialLoads.empty());
}

TEST_F(DailyRewardGate, LeavingTheSceneDestroysTheHeldAdsEvenWhenTheSdkThrows) {
    Open();
    auto rewarded = sdk.FillRewarded(0);
    // Loading the empty scene tears the gate down while it holds this ad. The exception must not
    // escape from the teardown, and destruction is attempted exactly once.
    rewarded->throwOnDestroy = true;
    test.LoadSceneJson(R"({"objects": []})");
    EXPECT_EQ(rewarded->destroyCount, 1);
}

}  // namespace
}  // namespace rewards_testing
