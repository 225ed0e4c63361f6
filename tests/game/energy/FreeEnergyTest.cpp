/*
 * Follows the free-energy offer from the gate's first message to the granted units, with the
 * scripted ad SDK deciding when an ad loads, fails, earns its reward or closes. The monitor's
 * request lands in sdk.rewardedLoads, a click on Free shows the filled ad, and the ad manager's
 * scene events carry the outcome to PreLevelFreeEnergyManager, which grants the units and messages
 * the flowchart. The rewarded-ad loops start each pass with a fresh save and an emptied load list,
 * because the SDK object lives through the whole test. The out-of-energy banner is driven directly
 * through ShowBannerAd.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdmobRewardedAdManager.h"
#include "game/energy/AdmobOutOfEnergyBanner.h"
#include "game/energy/PreLevelFreeEnergyManager.h"
#include "tests/game/energy/EnergyScene.h"

namespace energy_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FreeEnergy : public EnergyScene {
protected:
    game::PreLevelFreeEnergyManager& Manager() { return On<game::PreLevelFreeEnergyManager>("FreeEnergy"); }
    game::AdmobRewardedAdManager& Ads() { return On<game::AdmobRewardedAdManager>("Ads"); }
    /// The gate's message, then the ones since.
    std::vector<std::string> MessagesAfterTheGate() {
        std::vector<std::string> all = Messages();
        // Drops whatever message came first, so a test must have run the frame in which the gate
        // speaks before it provokes others. The check keeps erase off an empty list.
        if (!all.empty()) all.erase(all.begin());
        return all;
    }
};

TEST_F(FreeEnergy, TheGateTellsTheFlowchartWhetherThereIsEnergyToPlay) {
    struct Case {
        int energy;  // -1: a player before the intro, whose meter reads full
        const char* message;
    };
    for (const Case c : {Case{0, "StartSceneOnInsufficientEnergy"}, Case{1, "StartSceneOnSufficientEnergy"},
                         Case{7, "StartSceneOnSufficientEnergy"}, Case{-1, "StartSceneOnSufficientEnergy"}}) {
        SCOPED_TRACE(c.energy);
        FreshSave(c.energy);
        LoadPreLevelParts();
        Frame();
        // A gate that spoke on every frame would show up here as a second message.
        Frame();
        EXPECT_THAT(Messages(), ElementsAre(c.message)) << "once, as the scene starts";
    }
}

TEST_F(FreeEnergy, AWatchedAdGrantsTwoUnitsOnlyBelowTheMaximum) {
    struct Case {
        int energy;
        engine::Ticks awayWhileWatching;
        int expected;
        bool obtained;
    };
    // The maximum is tested before the grant, but the grant is not cut to it: 4 + 2 gives 6, while
    // a meter already at 5 gets nothing.
    const Case cases[] = {
        {0, 0, 2, true},
        {4, 0, 6, true},
        {3, 0, 5, true},
        // The meter filled up while the ad ran: nothing is granted and nothing is said.
        {4, 31 * kMinute, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + " units");
        FreshSave(c.energy);
        // Loads from the pass before have to go, or index 0 below would not be this pass's ad.
        sdk.rewardedLoads.clear();
        LoadPreLevelParts();
        Frame();
        ASSERT_EQ(sdk.rewardedLoads.size(), 1u) << "the monitor asks for an ad below the maximum";
        auto ad = sdk.FillRewarded(0);
        On<ui::Button>("Free").Click();
        ASSERT_EQ(ad->showCount, 1);
        // Time passes between showing the ad and earning its reward. With 4 units and 31 minutes
        // away, the refill due at 30 minutes brings the meter to 5 first, so the count that
        // decides is the one at reward time, not the one at the click.
        test.Clock().Advance(c.awayWhileWatching);
        ad->EarnReward();
        ad->Close();
        Play(2 * kSecond);

        EXPECT_EQ(game::EnergyManager::GetEnergy(), c.expected);
        if (!c.obtained) {
            EXPECT_THAT(MessagesAfterTheGate(), IsEmpty());
            continue;
        }
        EXPECT_THAT(MessagesAfterTheGate(), ElementsAre("OnFreeEnergyObtained"));
        // The buttons follow the new count at once.
        EXPECT_TRUE(Interactable("Play"));
        // Free stays on after 0 + 2 = 2 and goes off at 5 and 6.
        EXPECT_EQ(Interactable("Free"), c.expected < 5);
    }
}

TEST_F(FreeEnergy, ComingBackFromTheBackgroundKeepsTheAdThatIsReady) {
    FreshSave(2);
    sdk.rewardedLoads.clear();
    LoadPreLevelParts();
    Frame();
    ASSERT_EQ(sdk.rewardedLoads.size(), 1u);
    auto ready = sdk.FillRewarded(0);
    // The meter is still below the maximum on resume, which is what made the monitor ask for an ad
    // in the first place; the ready ad must keep the refresh from ending in another load.
    test.World().SendAppPause(true);
    test.World().SendAppPause(false);
    Frame();

    EXPECT_EQ(sdk.rewardedLoads.size(), 1u) << "a new load would have thrown the ready ad away";
    EXPECT_EQ(ready->destroyCount, 0);
    On<ui::Button>("Free").Click();
    EXPECT_EQ(ready->showCount, 1);
}

TEST_F(FreeEnergy, APressWithoutAReadyAdSaysSoOnceAndLoadsAfresh) {
    GiveEnergy(0);
    LoadPreLevelParts();
    Frame();
    // Two failures in a row stop the manager's own retries.
    sdk.FailRewarded(0);
    sdk.FailRewarded(1);
    ASSERT_EQ(Ads().RetryCount(), 2);
    ASSERT_EQ(sdk.rewardedLoads.size(), 2u);

    On<ui::Button>("Free").Click();
    Frame();
    EXPECT_THAT(MessagesAfterTheGate(), ElementsAre("ShowRewardedAdUnavailableModal"));
    // The press clears the failure count as well as loading, so the manager's retry limit starts
    // over.
    EXPECT_EQ(Ads().RetryCount(), 0);
    EXPECT_EQ(sdk.rewardedLoads.size(), 3u);

    // With that load still in flight, another press asks for nothing more.
    On<ui::Button>("Free").Click();
    EXPECT_EQ(sdk.rewardedLoads.size(), 3u);
    EXPECT_THAT(MessagesAfterTheGate(),
                ElementsAre("ShowRewardedAdUnavailableModal", "ShowRewardedAdUnavailableModal"));
}

TEST_F(FreeEnergy, AnAdClosedEarlyOrFailingToShowIsReportedAndGrantsNothing) {
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed early" : "failed to show");
        FreshSave(1);
        sdk.rewardedLoads.clear();
        LoadPreLevelParts();
        Frame();
        auto ad = sdk.FillRewarded(0);
        On<ui::Button>("Free").Click();
        if (closed) {
            // Closing without EarnReward first is what makes the ad incomplete. A failure to show
            // gets the same message as having no ad at all.
            ad->Close();
        } else {
            ad->FailToShow();
        }
        Play(2 * kSecond);
        EXPECT_THAT(MessagesAfterTheGate(),
                    ElementsAre(closed ? "ShowRewardedAdIncompleteModal" : "ShowRewardedAdUnavailableModal"));
        EXPECT_EQ(game::EnergyManager::GetEnergy(), 1);
        EXPECT_TRUE(Manager().IsRewardedAdReady()) << "once loaded in the scene, it stays so";
    }
}

TEST_F(FreeEnergy, TheBannerAsksWithTheConsentBasedRequest) {
    struct Case {
        int consent;
        const char* request;  // null: nothing is loaded
    };
    for (const Case c : {Case{2, "plain"}, Case{1, "npa=1"}, Case{0, nullptr}}) {
        SCOPED_TRACE(c.consent);
        sdk.banners.clear();
        SetConsent(c.consent);
        LoadPreLevelParts();
        On<game::AdmobOutOfEnergyBanner>("Banner").ShowBannerAd();
        // Consent 0 still creates the banner object, so there is one banner in all three cases and
        // only its list of loads tells them apart.
        ASSERT_EQ(sdk.banners.size(), 1u);
        EXPECT_EQ(sdk.banners[0]->adUnitId, "banner-unit");
        if (c.request == nullptr) {
            EXPECT_THAT(sdk.banners[0]->loads, IsEmpty());
        } else {
            ASSERT_EQ(sdk.banners[0]->loads.size(), 1u);
            EXPECT_EQ(testing_support::Describe(sdk.banners[0]->loads[0]), c.request);
        }
    }
}

TEST_F(FreeEnergy, AFailedBannerWaitsForTheNextShowWhichReplacesIt) {
    SetConsent(2);
    LoadPreLevelParts();
    auto& banner = On<game::AdmobOutOfEnergyBanner>("Banner");
    banner.ShowBannerAd();
    sdk.banners[0]->ReportFailed();
    Play(kSecond);
    // The one load is the one ShowBannerAd made: the failure is counted but starts nothing, unlike
    // the rewarded manager's retry.
    EXPECT_EQ(sdk.banners[0]->loads.size(), 1u) << "a failed banner is not reloaded";
    EXPECT_EQ(banner.RetryCount(), 1);

    // Showing again makes a new banner object and destroys the failed one, so index 1 is the live
    // banner from here on.
    banner.ShowBannerAd();
    ASSERT_EQ(sdk.banners.size(), 2u);
    EXPECT_EQ(sdk.banners[0]->destroyCount, 1);
    EXPECT_EQ(sdk.banners[1]->loads.size(), 1u);
    sdk.banners[1]->ReportLoaded();
    Frame();
    EXPECT_EQ(banner.RetryCount(), 0);

    // Leaving the scene takes the banner down: hidden, then destroyed, even when destroying throws.
    sdk.banners[1]->throwOnDestroy = true;
    TakeCalls();
    test.World().Destroy(test.Find("Banner"));
    Frame();
    // The throw must not get out of Destroy or Frame, or the test would fail before reaching these
    // checks.
    EXPECT_TRUE(sdk.banners[1]->hidden);
    EXPECT_EQ(sdk.banners[1]->destroyCount, 1);
}

}  // namespace
}  // namespace energy_testing
