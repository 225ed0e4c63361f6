/*
 * Runs a demo banner against an offline ad network and checks when the network reports it showing.
 * The fixture installs the network before loading a scene with the banner, and requests are
 * followed by Frames, which lets answers arrive through the main-thread queue while the world
 * steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/demo/DemoTopBanner.h"
#include "app/demo/DemoTypes.h"
#include "game/state/EUCookieConsentManager.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Service.h"
#include "tests/support/TestWorld.h"

namespace {

class DemoTopBannerTest : public ::testing::Test {
protected:
    DemoTopBannerTest() {
        demo::RegisterDemoTypes();
        ads::AdPolicy policy;
        // The policy permits requests, so consent is what the test varies.
        policy.canRequestAds = ads::CanRequestAdsRule::Yes;
        network = std::make_unique<ads::OfflineAdNetwork>(policy, engine::Service<engine::MainThreadQueue>::Get());
        sdk = std::make_unique<ads::ScopedSdk>(*network);
        test.LoadSceneJson(R"({ "objects": [ { "name": "Ads", "components": [ { "type": "DemoTopBanner" } ] } ] })");
        banner = test.Find("Ads").GetComponent<demo::DemoTopBanner>();
    }
    ~DemoTopBannerTest() override {
        // Reset by hand, the SDK before the network it refers to, so that the shared queue is
        // drained after both are gone and leaves nothing pending for a later test.
        sdk.reset();
        network.reset();
        engine::Service<engine::MainThreadQueue>::Get().Drain();
    }

    /// Gives the network's worker time to answer, frame by frame.
    void Frames() {
        // Ten rounds with a 20 ms wait each, 200 ms of waiting time in all.
        for (int frame = 0; frame < 10; ++frame) {
            engine::Service<engine::MainThreadQueue>::Get().WaitForPending(std::chrono::milliseconds(20));
            test.Step();
        }
    }

    testing_support::TestWorld test{};
    std::unique_ptr<ads::OfflineAdNetwork> network;
    std::unique_ptr<ads::ScopedSdk> sdk;
    demo::DemoTopBanner* banner = nullptr;
};

TEST_F(DemoTopBannerTest, ShowsOnlyWithConsentAndGoesWhenHiddenOrItsObjectIs) {
    // This step must come before consent is given below.
    banner->ShowBanner();
    Frames();
    EXPECT_FALSE(network->TopBannerShowing()) << "nothing is requested without consent";
    EXPECT_TRUE(test.Log().Contains("DemoTopBanner: no consent to request a banner"));

    game::EUCookieConsentManager::SetNonPersonalizedAdsConsent();
    banner->ShowBanner();
    Frames();
    EXPECT_TRUE(network->TopBannerShowing());
    banner->HideBanner();
    // Checked without stepping a frame: hiding has to take effect at once.
    EXPECT_FALSE(network->TopBannerShowing());

    banner->ShowBanner();
    Frames();
    // An assertion, because the last check would prove nothing if the banner had not come back.
    ASSERT_TRUE(network->TopBannerShowing());
    test.World().Destroy(test.Find("Ads"));
    // The step lets the world carry out the destruction before the check.
    test.Step();
    EXPECT_FALSE(network->TopBannerShowing());
}

}  // namespace
