/*
 * Plays the rewarded ad manager and the consent manager against OfflineAdNetwork, which answers
 * from a worker thread through the main thread's queue instead of at a test's command. Start
 * configures the network from a policy text and loads the scene, AskConsent runs the consent flow
 * that has to come before any ad, and the tests then move frames on until a condition holds.
 * Network time moves only through Frame, so latency and ad length do not depend on the speed of
 * the machine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "game/ads/AdmobRewardedAdManager.h"
#include "game/ads/AdmobUMPManager.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "tests/game/ads/AdsScene.h"
#include "tests/support/FramesUntil.h"

namespace ads_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The ad components played against the real offline network and its worker thread.
class ThroughTheNetworkTest : public ::testing::Test {
protected:
    void Start(const std::string& policyText) {
        ads::AdPolicy policy;
        ASSERT_EQ(ads::ParseAdPolicy(policyText, policy), std::nullopt);
        network = std::make_unique<ads::OfflineAdNetwork>(policy, engine::Service<engine::MainThreadQueue>::Get());
        // Installed before the scene loads, so the components find this network from their first
        // call on.
        installed = std::make_unique<ads::ScopedSdk>(*network);
        scene.Load(R"({"name": "Ads", "components": [{"type": "AdmobRewardedAdManager", "fields": {
            "onRewardReceived": )" +
                   AdsWorld::Reports("reward") + R"(, "onAdLoaded": )" + AdsWorld::Reports("loaded") +
                   R"(, "onAdIncomplete": )" + AdsWorld::Reports("incomplete") +
                   R"(, "onShowAdCalledButAdNotLoaded": )" + AdsWorld::Reports("not loaded") + R"(}}]},
            {"name": "Consent", "components": [{"type": "AdmobUMPManager", "fields": {"flowchart": "Flow"}}]})");
    }
    void TearDown() override {
        // The installation refers to the network and therefore goes first. Draining the queue last
        // clears out callbacks the worker had already posted, which would otherwise run in the
        // next round. A second call finds both pointers empty and is harmless, as happens after
        // the test that calls this in its loop.
        installed.reset();
        network.reset();
        engine::Service<engine::MainThreadQueue>::Get().Drain();
    }

    /// Frames (each moving network time on by its length) until done holds; false after five seconds.
    bool FramesUntil(const std::function<bool()>& done) {
        return testing_support::FramesUntil(done, [this] { Frame(); });
    }
    void Frame() {
        // Network time moves first, then the worker gets up to 10 ms of real time to post what has
        // become due, and then the scene runs a frame of the same 0.1 s. Stepping the scene before
        // the wait would deliver answers a frame later.
        network->Advance(0.1);
        engine::Service<engine::MainThreadQueue>::Get().WaitForPending(std::chrono::milliseconds(10));
        scene.test.Step(1, 0.1f);
    }
    /// Runs the menu's consent flow to its end, as the main menu does before any ad.
    void AskConsent() {
        scene.On<game::AdmobUMPManager>("Consent").ShowConsentIfHaventOrShowMenu();
        ASSERT_TRUE(FramesUntil([&] { return !scene.Messages().empty(); }));
        EXPECT_THAT(scene.Messages(), ElementsAre("ShowMenu"));
    }
    game::AdmobRewardedAdManager& Manager() { return scene.On<game::AdmobRewardedAdManager>("Ads"); }

    // Its scripted SDK stays unused: the network is installed over it.
    AdsWorld scene;
    std::unique_ptr<ads::OfflineAdNetwork> network;
    std::unique_ptr<ads::ScopedSdk> installed;
};

TEST_F(ThroughTheNetworkTest, AFailedLoadIsRetriedExactlyOnce) {
    Start("fill=0,latency=0.2");
    AskConsent();
    Manager().LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return Manager().RetryCount() == 2; }));
    EXPECT_FALSE(Manager().AdLoading()) << "no third request";
    // Ten frames are 1 s of network time, five times the latency of 0.2 s: long enough for a third
    // request to fail and raise the count.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Manager().RetryCount(), 2);
    EXPECT_THAT(scene.Events(), IsEmpty());
}

TEST_F(ThroughTheNetworkTest, ConsentObtainedThroughTheFormLetsARewardedAdPlayToItsReward) {
    for (const char* order : {"reward-close", "close-reward"}) {
        SCOPED_TRACE(order);
        Start(std::string("region=required,form=obtained,length=2,viewer=complete,order=") + order);
        Manager().LoadAd();
        EXPECT_FALSE(Manager().AdLoading()) << "no consent yet: nothing is requested";
        AskConsent();
        EXPECT_EQ(game::EUCookieConsentManager::GetConsent(), 2);

        Manager().LoadAd();
        ASSERT_TRUE(FramesUntil([&] { return Manager().IsLoaded(); }));
        Manager().ShowAd();
        ASSERT_TRUE(FramesUntil([&] { return !network->FullScreenAdShowing(); }));
        // Leaves 1 s for whatever follows the close: a reward that comes after it, and the next
        // ad. The scene does not set autoLoadAd, and its default brings the second "loaded".
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_THAT(scene.Events(), ElementsAre("loaded", "reward", "loaded"));
        // Takes the network down before the next order starts another one.
        TearDown();
    }
}

TEST_F(ThroughTheNetworkTest, AnAdClosedEarlyIsIncompleteAndAGoneManagerHearsNothing) {
    Start("length=5,viewer=close:1");
    AskConsent();
    Manager().LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return Manager().IsLoaded(); }));
    Manager().ShowAd();
    ASSERT_TRUE(FramesUntil([&] { return !network->FullScreenAdShowing(); }));
    for (int i = 0; i < 10; ++i) Frame();
    // The next ad loads while the close still waits for a reward that never comes.
    EXPECT_THAT(scene.Events(), ElementsAre("loaded", "loaded", "incomplete"));

    // The ad is shown and its manager destroyed right away. The 80 frames make 8 s, more than the
    // ad's length of 5, so its end falls within the time watched and must raise no event.
    Manager().ShowAd();
    scene.test.World().Destroy(scene.test.Find("Ads"));
    for (int i = 0; i < 80; ++i) Frame();
    EXPECT_THAT(scene.Events(), IsEmpty());
}

}  // namespace
}  // namespace ads_testing
