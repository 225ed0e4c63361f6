/*
 * Drives the offline ad network through NetworkFixture and compares the order of the events it
 * reports. Time in the network moves only when a test calls Advance, and answers reach the test
 * only when a frame drains the main-thread queue, so a test needs both steps to see a timed
 * answer. Callbacks append to the fixture's events list, which carries over from one Start to the
 * next within a test. The later tests pass playerIsViewer, which leaves closing a full-screen ad
 * to the test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ads/Bind.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/ads/NetworkFixture.h"

namespace {

using ads_testing::NetworkFixture;
using Events = std::vector<std::string>;

class OfflineAdNetworkTest : public NetworkFixture {
protected:
    /// Loads a rewarded ad and waits for the answer; null when there was no fill.
    std::shared_ptr<ads::RewardedAd> LoadRewarded() {
        // The callback writes to these locals by reference, so the function has to stay in the
        // frame loop below until the answer has come.
        bool answered = false;
        std::shared_ptr<ads::RewardedAd> loaded;
        network->LoadRewarded("house-rewarded", ads::AdRequest::Plain(),
                              [&](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
                                  Note(error ? "failed" : "loaded");
                                  loaded = std::move(ad);
                                  answered = true;
                              });
        // The answer must come through the queue in a later frame, even with no latency set.
        EXPECT_FALSE(answered) << "answered inside the call";
        EXPECT_TRUE(FramesUntil([&] {
            // Each try moves network time by 0.1 seconds, so a latency of 0.4 takes several tries.
            // Time has therefore moved on a little when the ad is returned.
            network->Advance(0.1);
            return answered;
        }));
        return loaded;
    }

    // Sets the events before Show, because Show's outcome, including a failure, is reported
    // through them. The reward has its own callback, passed to Show.
    void Watch(ads::RewardedAd& ad) {
        ad.SetFullScreenEvents({[this] { Note("opened"); }, [this] { Note("closed"); },
                                [this](const ads::AdError&) { Note("failed to show"); }});
        ad.Show([this](const ads::Reward&) { Note("reward"); });
    }
};

// What a shown rewarded ad reports, by policy; network time runs on while the ad is on screen.
TEST_F(OfflineAdNetworkTest, AShownAdReportsByItsPolicyOnTheMainThreadOnly) {
    struct Case {
        const char* policyText;
        Events expected;
    };
    // Closing at 2 of 5 seconds earns nothing, while closing at exactly 5 still earns the reward.
    // With close-reward the same two events arrive in the opposite order.
    const Case cases[] = {
        {"latency=0.4,length=5", {"loaded", "opened", "reward", "closed"}},
        {"latency=0.4,length=5,order=close-reward", {"loaded", "opened", "closed", "reward"}},
        {"latency=0.4,length=5,viewer=close:2", {"loaded", "opened", "closed"}},
        {"latency=0.4,length=5,viewer=close:5", {"loaded", "opened", "reward", "closed"}},
        {"latency=0.4,showFail=1", {"loaded", "failed to show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policyText);
        Start(c.policyText);
        // Start replaces the network but not the list, so the previous case's events have to be
        // cleared here.
        events.clear();
        std::shared_ptr<ads::RewardedAd> ad = LoadRewarded();
        ASSERT_NE(ad, nullptr);
        ASSERT_TRUE(ad->CanShow());
        Watch(*ad);
        EXPECT_FALSE(ad->CanShow()) << "a shown ad shows once";
        const std::size_t expectedCount = c.expected.size();
        ASSERT_TRUE(FramesUntil([&] {
            network->Advance(1.0);
            return events.size() == expectedCount;
        }));
        // The wait above stops at the expected count. One more frame gives a surplus event the
        // chance to arrive and fail the comparison.
        world.Frame(0.02f);
        EXPECT_EQ(events, c.expected);
        EXPECT_TRUE(offMainThread.empty());
        EXPECT_FALSE(network->FullScreenAdShowing());
    }
}

TEST_F(OfflineAdNetworkTest, AFullScreenAdHoldsTheScreenFromShowUntilItsCloseArrives) {
    Start("length=5");
    std::shared_ptr<ads::RewardedAd> ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    Watch(*ad);
    EXPECT_TRUE(network->FullScreenAdShowing());
    // The game drops the ad on its reward, as the rewarded manager does; the close still comes.
    ad->Destroy();
    ad.reset();
    // 4 of the 5 seconds have run: the ad is open, but neither the reward nor the close is due.
    network->Advance(4.0);
    ASSERT_TRUE(FramesUntil([&] { return events.size() == 2; }));  // loaded, opened
    EXPECT_TRUE(network->FullScreenAdShowing());
    // 4 + 2 = 6 seconds is past the length, so the reward and the close both fall due, although
    // the game let go of the ad long before.
    network->Advance(2.0);
    ASSERT_TRUE(FramesUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(events, (Events{"loaded", "opened", "reward", "closed"}));
    EXPECT_FALSE(network->FullScreenAdShowing());
}

// An answer reaches the game at the first frame after it falls due, never earlier or later, so
// runs with a fixed frame time repeat exactly.
TEST_F(OfflineAdNetworkTest, AnAnswerArrivesAtTheFirstFrameAfterItsLatency) {
    Start("latency=0.4");
    bool initialized = false;
    bool askedAgain = false;
    network->Initialize([&] {
        initialized = true;
        network->Initialize([&] { askedAgain = true; });  // asked from a callback: a latency later
    });
    // 0.3 is short of the 0.4 latency, and the next step makes it 0.5. Single frames are used
    // instead of FramesUntil because the exact frame of arrival is what is being checked.
    network->Advance(0.3);
    world.Frame(0.02f);
    EXPECT_FALSE(initialized);
    network->Advance(0.2);
    world.Frame(0.02f);
    EXPECT_TRUE(initialized);
    EXPECT_FALSE(askedAgain);
    // The second request was made at 0.5, so it falls due at 0.9, which this step reaches. Had its
    // latency counted from the first request, it would have been answered already.
    network->Advance(0.4);
    world.Frame(0.02f);
    EXPECT_TRUE(askedAgain);
}

TEST_F(OfflineAdNetworkTest, FillFollowsItsProbabilityOrSequence) {
    struct Case {
        const char* policyText;
        Events expected;
    };
    // A sequence starts over when it runs out: "yn" gives loaded, failed, then loaded again. In
    // the last row rewardedFill overrides the general fill for rewarded ads.
    const Case cases[] = {
        {"fill=0", {"failed", "failed", "failed"}},
        {"fill=1", {"loaded", "loaded", "loaded"}},
        {"rewardedFill=yn", {"loaded", "failed", "loaded"}},
        {"fill=1,rewardedFill=n", {"failed", "failed", "failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policyText);
        Start(c.policyText);
        events.clear();
        for (int load = 0; load < 3; ++load) LoadRewarded();
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(OfflineAdNetworkTest, AnAdUnitIdIsNeededToLoad) {
    Start("fill=1");
    std::optional<ads::AdError> error;
    // The policy fills every request, so the empty id alone makes this load fail. The failure
    // arrives through the callback, with a null ad.
    network->LoadInterstitial("", ads::AdRequest::Plain(),
                              [&](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> e) {
                                  EXPECT_EQ(ad, nullptr);
                                  error = e;
                              });
    ASSERT_TRUE(FramesUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->message, "no ad unit id");
}

TEST_F(OfflineAdNetworkTest, AnAdExpiresAfterItsTimeAndADestroyedOneThrowsWhenAsked) {
    Start("expiry=10");
    std::shared_ptr<ads::RewardedAd> ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    // 9.5 of the 10 seconds leaves the ad showable, and one more makes 10.5. The half second to
    // spare on each side leaves room for the 0.1 second steps in LoadRewarded.
    network->Advance(9.5);
    EXPECT_TRUE(ad->CanShow());
    network->Advance(1.0);
    EXPECT_FALSE(ad->CanShow());
    // Showing an expired ad does not throw; it reports through the failure event, giving "loaded"
    // and then "failed to show".
    Watch(*ad);
    ASSERT_TRUE(FramesUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.back(), "failed to show");
    ad->Destroy();
    // After Destroy even the question throws, whereas an expired ad simply answered false. Callers
    // must ask before they destroy.
    EXPECT_THROW(ad->CanShow(), ads::AdSdkFailure);
}

// Stands in for a game component that loads ads.
class AdLoader : public engine::Component {
public:
    static constexpr std::string_view TypeName = "AdLoader";
    // Raised only by the load callback, so it tells whether an answer reached this component.
    int loadsHeard = 0;
};

TEST_F(OfflineAdNetworkTest, ACallbackForADestroyedComponentIsDropped) {
    Start("latency=1");
    // Three components load alike: one lives on, one is freed before the answers, and one is
    // marked for destruction just before they arrive.
    engine::GameObject& object = world.CreateObject("Loader");
    AdLoader& kept = object.AddComponent<AdLoader>();
    AdLoader& gone = world.CreateObject("Gone").AddComponent<AdLoader>();
    AdLoader& going = world.CreateObject("Going").AddComponent<AdLoader>();
    int dropped = 0;
    for (AdLoader* loader : {&kept, &gone, &going}) {
        network->LoadRewarded("house-rewarded", ads::AdRequest::Plain(),
                              ads::WhileAlive(*loader, [&](AdLoader& self, std::shared_ptr<ads::RewardedAd>,
                                                           std::optional<ads::AdError>) {
                                  // Despite its name, this counts answers that did reach a
                                  // component other than kept. It has to stay 0.
                                  if (&self != &kept) ++dropped;
                                  ++self.loadsHeard;
                              }));
    }
    // This frame passes no network time, so with a latency of 1 no answer can be due before gone
    // has been freed.
    world.Destroy(gone.Object());
    world.Frame(0.02f);  // gone is freed at the end of this frame
    // going is only marked for destruction when the answer arrives in the next frame.
    world.Destroy(going.Object());
    network->Advance(1.0);
    ASSERT_TRUE(FramesUntil([&] { return kept.loadsHeard == 1; }));
    EXPECT_EQ(dropped, 0);
}

TEST_F(OfflineAdNetworkTest, AnswersPendingWhenTheNetworkGoesAreDropped) {
    Start("latency=0");
    bool initialized = false;
    network->Initialize([&] { initialized = true; });
    // Waits until the answer is really in the queue. Without this the test could pass merely
    // because nothing had been posted yet.
    ASSERT_TRUE(engine::Service<engine::MainThreadQueue>::Get().WaitForPending(std::chrono::seconds(5)));
    // The queued callback outlives the network, so the next frame drains it and must find that it
    // is no longer to be run.
    network.reset();
    world.Frame(0.02f);
    EXPECT_FALSE(initialized);
}

TEST_F(OfflineAdNetworkTest, ABannerShowsOnceLoadedUntilHiddenOrDestroyed) {
    Start("bannerFill=yn");
    std::shared_ptr<ads::BannerAd> banner = network->CreateTopBanner("house-banner");
    // Set before Load, so the first answer has somewhere to go.
    banner->SetEvents({[this] { Note("loaded"); }, [this](const ads::AdError&) { Note("failed"); }});
    banner->Load(ads::AdRequest::WithExtra("npa", "1"));
    ASSERT_TRUE(FramesUntil([&] { return events.size() == 1; }));
    EXPECT_TRUE(network->TopBannerShowing());
    banner->Hide();
    EXPECT_FALSE(network->TopBannerShowing());
    // The second load takes the "n" of the sequence. It fails, and the hidden banner must stay
    // hidden.
    banner->Load(ads::AdRequest::Plain());
    ASSERT_TRUE(FramesUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (Events{"loaded", "failed"}));
    EXPECT_FALSE(network->TopBannerShowing());
    banner->Destroy();
}

// The player closes the ad: the reward only once it has run its length, in the policy's order.
TEST_F(OfflineAdNetworkTest, ThePlayerAsViewerClosesTheAdAndEarnsOnlyAfterItsLength) {
    struct Case {
        const char* policyText;
        double watchedSeconds;
        Events expected;
    };
    // The rows close before the length, exactly at it and long after it. An ad closed at 2 of 5
    // seconds gives no reward, and staying for 40 gives just one.
    const Case cases[] = {
        {"length=5", 2.0, {"loaded", "opened", "closed"}},
        {"length=5", 5.0, {"loaded", "opened", "reward", "closed"}},
        {"length=5,order=close-reward", 40.0, {"loaded", "opened", "closed", "reward"}},
        // The policy's own viewer plays no part once the player is the viewer.
        {"length=5,viewer=close:1", 5.0, {"loaded", "opened", "reward", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policyText);
        // The empty second argument means no consent file; true makes the test the viewer.
        Start(c.policyText, {}, true);
        events.clear();
        std::shared_ptr<ads::RewardedAd> ad = LoadRewarded();
        ASSERT_NE(ad, nullptr);
        Watch(*ad);
        // These frames do not advance network time, so watchedSeconds below counts in full from
        // the moment the ad was shown.
        ASSERT_TRUE(FramesUntil([&] { return events.size() == 2; }));
        network->Advance(c.watchedSeconds);
        world.Frame(0.02f);
        ASSERT_EQ(events.size(), 2u) << "the ad stays up until the player closes it";
        ASSERT_TRUE(network->AdWaitingForClose());
        EXPECT_EQ(network->AdWaitingForClose()->kind, ads::OfflineAdNetwork::FullScreenKind::Rewarded);
        // Counts down and stops at zero: 2 seconds watched leaves 3, 5 leaves 0, and 40 leaves 0
        // rather than -35.
        EXPECT_DOUBLE_EQ(network->AdWaitingForClose()->secondsLeft, std::max(5.0 - c.watchedSeconds, 0.0));
        EXPECT_TRUE(network->FullScreenAdShowing());

        network->CloseShownAd();
        // The waiting state ends inside CloseShownAd, while the closed event still needs a frame
        // to arrive.
        EXPECT_FALSE(network->AdWaitingForClose());
        network->CloseShownAd();  // a second press finds nothing to close
        ASSERT_TRUE(FramesUntil([&] { return events.size() == c.expected.size(); }));
        // An extra frame, so that a second close or reward caused by the second press would show
        // up in the list.
        world.Frame(0.02f);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(network->FullScreenAdShowing());
    }
}

TEST_F(OfflineAdNetworkTest, AnInterstitialWaitsForThePlayerAndASecondAdCannotCoverIt) {
    Start("length=3", {}, true);
    std::shared_ptr<ads::InterstitialAd> first;
    std::shared_ptr<ads::InterstitialAd> second;
    // The callback copies slot, a pointer to first or second, because the loop variable itself is
    // gone by the time the answer comes.
    for (auto* slot : {&first, &second}) {
        network->LoadInterstitial(
            "house-interstitial", ads::AdRequest::Plain(),
            [slot](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError>) { *slot = std::move(ad); });
    }
    ASSERT_TRUE(FramesUntil([&] { return first && second; }));
    for (auto* ad : {&first, &second}) {
        // Copied into each callback, since the callbacks run after this pass of the loop has
        // ended.
        const std::string name = ad == &first ? "first " : "second ";
        (*ad)->SetFullScreenEvents({[this, name] { Note(name + "opened"); }, [this, name] { Note(name + "closed"); },
                                    [this, name](const ads::AdError&) { Note(name + "failed to show"); }});
        (*ad)->Show();
    }
    ASSERT_TRUE(FramesUntil([&] { return events.size() == 2; }));
    // The second Show comes while the first ad holds the screen, so it fails at once instead of
    // waiting its turn. The first ad is unaffected and still closes normally below.
    EXPECT_EQ(events, (Events{"first opened", "second failed to show"}));
    ASSERT_TRUE(network->AdWaitingForClose());
    EXPECT_EQ(network->AdWaitingForClose()->kind, ads::OfflineAdNetwork::FullScreenKind::Interstitial);
    network->CloseShownAd();
    ASSERT_TRUE(FramesUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events.back(), "first closed");
}

// The creative is the network's choice, made by its seeded random source when an ad loads.
TEST_F(OfflineAdNetworkTest, TheSeedPicksWhichCreativeEachAdCarriesAndEveryOneComesUp) {
    // Runs a new network with the given seed and returns the ids it served, one letter per ad: the
    // banner's first, then 24 full-screen ones, 25 in all.
    const auto servedWithSeed = [this](int seed) {
        Start("latency=0,seed=" + std::to_string(seed), {}, true);
        ads::HouseAds creatives(4);
        // Gives the ids "a" to "d". One letter each is what allows the result to be searched and
        // compared character by character.
        for (std::size_t i = 0; i < creatives.size(); ++i) creatives[i].id = std::string(1, static_cast<char>('a' + i));
        // Has to come before the first Load, since an ad gets its creative when it loads.
        network->ServeHouseAds(creatives);
        std::string served;
        std::shared_ptr<ads::BannerAd> banner = network->CreateTopBanner("house-banner");
        banner->Load(ads::AdRequest::Plain());
        EXPECT_TRUE(FramesUntil([&] { return network->TopBannerShowing(); }));
        served += network->TopBannerCreative()->id;
        // Rewarded and interstitial ads in turn, each shown, named and closed.
        for (int i = 0; i < 24; ++i) {
            std::shared_ptr<ads::RewardedAd> rewarded;
            std::shared_ptr<ads::InterstitialAd> interstitial;
            if (i % 2 == 0) {
                network->LoadRewarded("house-rewarded", ads::AdRequest::Plain(),
                                      [&](std::shared_ptr<ads::RewardedAd> ad, auto) { rewarded = std::move(ad); });
            } else {
                network->LoadInterstitial(
                    "house-interstitial", ads::AdRequest::Plain(),
                    [&](std::shared_ptr<ads::InterstitialAd> ad, auto) { interstitial = std::move(ad); });
            }
            EXPECT_TRUE(FramesUntil([&] { return rewarded || interstitial; }));
            if (rewarded) rewarded->Show(nullptr);
            if (interstitial) interstitial->Show();
            // The ad is open only after its show has been processed, and the next line
            // dereferences the result, so wait for it first.
            EXPECT_TRUE(FramesUntil([&] { return network->AdWaitingForClose().has_value(); }));
            served += network->AdWaitingForClose()->creative->id;
            network->CloseShownAd();
            // The screen has to be free before the next pass, or the next ad would fail to show as
            // a second one on top.
            EXPECT_TRUE(FramesUntil([&] { return !network->FullScreenAdShowing(); }));
        }
        return served;
    };
    const std::string served = servedWithSeed(7);
    EXPECT_EQ(servedWithSeed(7), served) << "the same seed serves the same creatives";
    // Holds on every run once it holds, because each seed's result is fixed. A change to how
    // creatives are drawn could still make these two seeds agree or leave a letter out.
    EXPECT_NE(servedWithSeed(8), served);
    for (const char id : std::string("abcd")) EXPECT_NE(served.find(id), std::string::npos) << id << " in " << served;
    // adjacent_find returns end() when no two neighbours are equal. The string mixes all three
    // kinds of ad, so a creative may not repeat even from the banner to the first rewarded ad.
    EXPECT_EQ(std::adjacent_find(served.begin(), served.end()), served.end()) << "one after another in " << served;
}

}  // namespace
