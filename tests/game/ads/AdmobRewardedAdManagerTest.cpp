/*
 * Drives AdmobRewardedAdManager through whole ad lifecycles against the scripted SDK of AdsScene,
 * which answers loads and plays reward, close and failure at the moment a test chooses. Open
 * builds a scene whose manager reports its events to the probe, ShowOne takes an ad from request
 * to screen, and the tests then judge by the events, the number of load requests and how often an
 * ad was destroyed. Events() and TakeCalls() empty what they return, so it matters when a test
 * reads them. The SDK lives as long as the fixture, so load indices keep counting when a test
 * opens another scene.
 */
#include "game/ads/AdmobRewardedAdManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/ads/AdsScene.h"

namespace ads_testing {
namespace {

using game::AdmobRewardedAdManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RewardedAdTest : public AdsScene {
protected:
    // Consent is saved before the scene loads because the manager requests nothing without it;
    // tests of missing consent withdraw it afterwards. The manager is idle after this, so the
    // first request comes from the test's own call.
    void Open(bool autoLoadAd = true) {
        SetConsent(2);
        Load(R"({"name": "Ads", "components": [{"type": "AdmobRewardedAdManager", "fields": {
            "onStart": )" +
             Reports("start") + R"(, "onRewardReceived": )" + Reports("reward") + R"(, "onAdLoaded": )" +
             Reports("loaded") + R"(, "onAdIncomplete": )" + Reports("incomplete") +
             R"(, "onShowAdCalledButAdNotLoaded": )" + Reports("not loaded") + R"(, "autoLoadAd": )" +
             (autoLoadAd ? "true" : "false") + "}}]}");
    }
    AdmobRewardedAdManager& Manager() { return On<AdmobRewardedAdManager>("Ads"); }
    std::size_t Loads() const { return sdk.rewardedLoads.size(); }
    /// Loads an ad and puts it on screen.
    std::shared_ptr<testing_support::ScriptedRewardedAd> ShowOne() {
        Manager().LoadAd();
        // Filled requests stay in the SDK's list, so the newest one sits at Loads() - 1 however
        // many went before.
        auto ad = sdk.FillRewarded(Loads() - 1);
        Manager().ShowAd();
        EXPECT_EQ(ad->showCount, 1);
        // Takes the "loaded" report away, so that a test sees just what follows the show.
        Events();
        return ad;
    }
    /// Frames enough for a close to stop waiting for its reward.
    void WaitOutReward() { test.Step(30, 0.02f); }
};

TEST_F(RewardedAdTest, EveryRequestFollowsTheSavedConsentAndTheSdk) {
    struct Case {
        bool canRequestAds;
        int saved;
        const char* load;  // the request sent, or nullptr for none
    };
    const Case cases[] = {
        {true, 2, "LoadRewarded rewarded-unit plain"},
        {true, 1, "LoadRewarded rewarded-unit npa=1"},
        {true, 0, nullptr},
        {true, 7, nullptr},
        {false, 2, nullptr},
        {false, 1, nullptr},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "can request " << c.canRequestAds << ", saved " << c.saved);
        // Forgets the load the previous case left in flight; otherwise the manager would still
        // count as loading and ignore this case's LoadAd.
        Manager().ReinitializeOnAdClose();
        sdk.canRequestAds = c.canRequestAds;
        SetConsent(c.saved);
        // 7 is not one of the consent values the other cases use, so it goes straight into the
        // preferences: the manager must cope with it as stored, and it must not pass as either
        // kind of consent.
        if (c.saved == 7) test.Prefs().SetInt("eucookieconsent", 7);
        // Throws away the calls made while setting up, so that calls.front() below is the first
        // thing LoadAd itself asks.
        TakeCalls();
        Manager().LoadAd();
        const auto calls = TakeCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "CanRequestAds") << "the SDK is asked before anything else";
        // Searched by prefix rather than by position, since the number of consent queries before
        // the load is not part of the rule.
        const auto load = std::find_if(calls.begin(), calls.end(),
                                       [](const std::string& call) { return call.starts_with("LoadRewarded"); });
        if (c.load == nullptr) {
            EXPECT_EQ(load, calls.end());
            EXPECT_FALSE(Manager().AdLoading());
        } else {
            ASSERT_NE(load, calls.end());
            EXPECT_EQ(*load, c.load);
        }
    }
    EXPECT_THAT(Events(), IsEmpty()) << "a loader without consent stops silently";
}

TEST_F(RewardedAdTest, LoadsOnceAtATimeAndReportsTheLoadedAd) {
    Open();
    // With autoLoadAd on, StartManager sends the one request; the LoadAd after it finds that
    // request in flight and adds none.
    Manager().StartManager();
    Manager().LoadAd();
    EXPECT_EQ(Loads(), 1u);
    EXPECT_THAT(Events(), ElementsAre("start"));
    auto ad = sdk.FillRewarded();
    EXPECT_THAT(Events(), ElementsAre("loaded"));
    EXPECT_TRUE(Manager().IsLoaded());
    Manager().StartManager();
    EXPECT_THAT(Events(), ElementsAre("start", "loaded")) << "an ad already held is reported, not reloaded";
    EXPECT_EQ(Loads(), 1u);

    Manager().LoadAd();
    EXPECT_EQ(ad->destroyCount, 1) << "the held ad goes before the next load";
    EXPECT_EQ(Loads(), 2u);
}

TEST_F(RewardedAdTest, TwoFailedLoadsStopUntilShowAdStartsAgain) {
    Open();
    Manager().LoadAd();
    // The first failure makes the manager send request 1 by itself; the failure of that one brings
    // the count to 2 and ends the attempts.
    sdk.FailRewarded(0);
    sdk.FailRewarded(1);
    EXPECT_EQ(Loads(), 2u) << "one retry, no third";
    EXPECT_EQ(Manager().RetryCount(), 2);
    sdk.FailRewarded(1);
    EXPECT_EQ(Loads(), 2u) << "a failure delivered twice counts once";

    // Pressing show without an ad opens a new round: request 2 goes out, its failure brings
    // request 3, and then it stops again, four in all.
    Manager().ShowAd();
    EXPECT_THAT(Events(), ElementsAre("not loaded"));
    EXPECT_EQ(Loads(), 3u);
    sdk.FailRewarded(2);
    sdk.FailRewarded(3);
    EXPECT_EQ(Loads(), 4u);
}

TEST_F(RewardedAdTest, WithdrawnConsentDropsTheHeldAdAndLoadsNothing) {
    Open();
    Manager().LoadAd();
    auto ad = sdk.FillRewarded();
    SetConsent(0);
    // The held ad was loaded under consent that no longer holds, so it is destroyed even though no
    // request replaces it. Both ShowAd calls below then find nothing to show and request nothing.
    Manager().LoadAd();
    EXPECT_EQ(ad->destroyCount, 1);
    EXPECT_EQ(Loads(), 1u);
    Manager().ShowAd();
    Manager().ShowAd();
    EXPECT_THAT(Events(), ElementsAre("loaded", "not loaded", "not loaded"));
}

// However the SDK orders and repeats reward and close, a shown ad reports one outcome.
TEST_F(RewardedAdTest, AShownAdEndsInOneOutcomeWhateverTheOrderOfRewardAndClose) {
    struct Case {
        const char* name;
        bool autoLoadAd;
        const char* script;  // r: reward, c: close, w: frames until a close stops waiting for its reward
        std::vector<std::string> events;
        std::size_t loadsAfter;  // rewarded loads requested after the one shown
    };
    const Case cases[] = {
        {"reward then close", true, "rc", {"reward"}, 1},
        {"close then reward", true, "cr", {"reward"}, 1},
        {"close, a pause, then reward", true, "c r", {"reward"}, 1},
        {"close alone", true, "cw", {"incomplete"}, 1},
        {"reward too late", true, "cwr", {"incomplete"}, 1},
        {"reward twice, close twice", true, "rrcc", {"reward"}, 1},
        {"close twice, reward twice", true, "ccrr", {"reward"}, 1},
        {"reward then close, no auto load", false, "rc", {"reward"}, 0},
        {"close then reward, no auto load", false, "crw", {"reward"}, 0},
        {"close alone, no auto load", false, "cw", {"incomplete"}, 0},
    };
    // Each case is played on a newly loaded scene but on the same SDK, so the loads are compared
    // with a count taken after the show rather than with an absolute number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.autoLoadAd);
        auto ad = ShowOne();
        const std::size_t before = Loads();
        for (const char step : std::string(c.script)) {
            if (step == 'r') ad->EarnReward();
            if (step == 'c') ad->Close();
            // Five frames of 0.02 s are 0.1 s, still within the time a close waits for its reward.
            // WaitOutReward runs 30 of them, 0.6 s, which outlasts it; that is why "c r" ends in a
            // reward and "cwr" in an incomplete report.
            if (step == ' ') test.Step(5, 0.02f);
            if (step == 'w') WaitOutReward();
        }
        // Gives a report that is still pending the time to show up, so a second outcome after the
        // first would be caught here.
        WaitOutReward();
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(Loads() - before, c.loadsAfter);
        EXPECT_GE(ad->destroyCount, 1) << "the watched ad is destroyed";
        // Holds with auto load too: the next ad has been requested by now, but nothing has filled
        // that request.
        EXPECT_FALSE(Manager().IsLoaded());
    }
}

TEST_F(RewardedAdTest, TheNextAdLoadedWhileTheLastClosesIsKept) {
    Open();
    auto watched = ShowOne();
    // The close alone already requests the next ad, before it is known whether a reward follows.
    // The reward of the watched ad therefore arrives when the manager holds a different ad, and
    // must be reported without touching that one.
    watched->Close();
    auto next = sdk.FillRewarded(Loads() - 1);
    watched->EarnReward();
    EXPECT_THAT(Events(), ElementsAre("loaded", "reward"));
    EXPECT_EQ(next->destroyCount, 0) << "the late reward does not throw the fresh ad away";
    EXPECT_TRUE(Manager().IsLoaded());
}

// A second press while an early close still waits for its reward: the first ad is no longer the
// current one, so its incomplete report must not reach a dialog over the second ad's outcome.
TEST_F(RewardedAdTest, AnAdShownWhileTheLastCloseWaitsDropsThatIncompleteReport) {
    Open();
    auto closedEarly = ShowOne();
    closedEarly->Close();
    auto next = sdk.FillRewarded(Loads() - 1);
    Manager().ShowAd();
    EXPECT_EQ(next->showCount, 1);
    next->EarnReward();
    next->Close();
    closedEarly->EarnReward();  // a stray late reward of the first ad counts for nothing either
    WaitOutReward();
    EXPECT_THAT(Events(), ElementsAre("loaded", "reward"));
    const auto& lines = test.Log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AdmobRewardedAd: IncompleteReportDroppedForTheNextAd"),
              lines.end());
}

TEST_F(RewardedAdTest, FullScreenEventsAreLoggedByName) {
    Open();
    auto ad = ShowOne();
    ad->Open();
    // A failed show is reported like a missing ad and brings the second request. The close
    // delivered after it is still logged, but must lead to neither a reward nor an incomplete
    // report.
    ad->FailToShow();
    EXPECT_THAT(Events(), ElementsAre("not loaded"));
    EXPECT_EQ(Loads(), 2u) << "a failed show loads anew";
    ad->Close();
    const auto& lines = test.Log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AdmobRewardedAd: OnAdFullScreenContentOpened"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AdmobRewardedAd: OnAdFullScreenContentFailed"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AdmobRewardedAd: OnAdFullScreenContentClosed"), lines.end());
    WaitOutReward();
    EXPECT_THAT(Events(), IsEmpty()) << "a close after a failed show reports nothing more";
}

TEST_F(RewardedAdTest, AnAdThatThrowsIsDroppedAndTheErrorSwallowed) {
    Open();
    Manager().LoadAd();
    auto asked = sdk.FillRewarded();
    // Asking this ad whether it can show now throws. The manager has to answer false instead of
    // passing the exception on, and it lets go of the ad.
    asked->throwOnCanShow = true;
    EXPECT_FALSE(Manager().IsRewardedAdLoaded());
    EXPECT_EQ(asked->destroyCount, 0) << "an ad that cannot be asked is dropped, not destroyed";

    Manager().LoadAd();
    auto destroyed = sdk.FillRewarded(1);
    destroyed->throwOnDestroy = true;
    Manager().LoadAd();
    EXPECT_EQ(destroyed->destroyCount, 1);
    EXPECT_EQ(Loads(), 3u) << "the load goes on after the destroy threw";

    auto expired = sdk.FillRewarded(2);
    // An ad that was loaded but can no longer be shown counts as not loaded: ShowAd never puts it
    // on screen and gets rid of it.
    expired->canShow = false;
    Manager().ShowAd();
    EXPECT_EQ(expired->destroyCount, 1);
    EXPECT_EQ(expired->showCount, 0);
}

TEST_F(RewardedAdTest, CallbacksAfterTheManagerIsGoneAreDropped) {
    Open();
    auto shown = ShowOne();
    Manager().LoadAd();  // a second load in flight; the shown ad was destroyed for it
    // Should anything still try to destroy the shown ad after this, the exception must not escape
    // either.
    shown->throwOnDestroy = true;
    test.World().Destroy(test.Find("Ads"));
    // Runs a frame so that the removal has taken effect before the late answers arrive.
    test.Step();
    // Index 1 is the second load, still unanswered when the manager went. Its ad arrives with
    // nobody to receive it, so no "loaded" is reported.
    auto late = sdk.FillRewarded(1);
    shown->EarnReward();
    shown->Close();
    WaitOutReward();
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_EQ(late->destroyCount, 0) << "nothing of the manager runs any more";
}

TEST_F(RewardedAdTest, TheHeldAdIsDestroyedWithTheManagerAndAForgottenLoadIsDestroyedOnArrival) {
    Open();
    Manager().LoadAd();
    // Makes the manager forget request 0, so that LoadAd sends request 1 although 0 was never
    // answered. When the ad of request 0 does arrive, it is destroyed at once and not reported;
    // just the ad of request 1 gives "loaded".
    Manager().ReinitializeOnAdClose();
    Manager().LoadAd();
    auto forgotten = sdk.FillRewarded(0);
    EXPECT_EQ(forgotten->destroyCount, 1);
    auto kept = sdk.FillRewarded(1);
    EXPECT_THAT(Events(), ElementsAre("loaded"));
    // The manager's own teardown destroys the ad it holds, and an exception from that must not
    // disturb the removal of the object.
    kept->throwOnDestroy = true;
    test.World().Destroy(test.Find("Ads"));
    test.Step();
    EXPECT_EQ(kept->destroyCount, 1);
}

}  // namespace
}  // namespace ads_testing
