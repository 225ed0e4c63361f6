/*
 * Runs desktop::AdOverlay against an offline ad network and checks what the player sees and can
 * press. The network is handed the shared main-thread queue. Each frame of FramesUntil gives that
 * queue time, steps the world and syncs the overlay from the network. The tests then read the
 * objects under "AdOverlay", ask the overlay which control a point or Esc means, and give that
 * control to Press, which acts on the network. What the press changed shows in the overlay after a
 * later Sync.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string_view>

#include "app/desktop/AdOverlay.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Service.h"
#include "platform/ui/Text.h"
#include "tests/support/FramesUntil.h"
#include "tests/support/TestWorld.h"

namespace {

using Control = desktop::AdOverlay::Control;

// A screen the size of the canvas's reference, so canvas units are pixels.
constexpr ui::ScreenSize kScreen{1080.0f, 1920.0f};
// These points have y running up from the bottom, so 1630 of 1920 is near the top. They must lie
// inside the controls as the overlay lays them out; if its layout moves, they move with it.
constexpr engine::Vector3 kCloseControl{830.0f, 1630.0f, 0.0f};
constexpr engine::Vector3 kPersonalised{540.0f, 830.0f, 0.0f};
constexpr engine::Vector3 kNotNow{540.0f, 660.0f, 0.0f};
constexpr engine::Vector3 kMiddle{540.0f, 1000.0f, 0.0f};

// The overlay is declared last and so destroyed first, before the world in which its objects
// stand.
class AdOverlayTest : public ::testing::Test {
protected:
    // Five-second ads, in a region where consent must be asked for; a test that needs other terms
    // calls UsePolicy again.
    AdOverlayTest() { UsePolicy("length=5,region=required"); }
    ~AdOverlayTest() override {
        // The queue belongs to a service and outlives the fixture, so anything left on it would
        // reach the next test. The network goes first so that it can post nothing after the drain.
        network.reset();
        engine::Service<engine::MainThreadQueue>::Get().Drain();
    }

    /// A network of this policy in place of the fixture's, answered by the player as in the window.
    void UsePolicy(std::string_view policyText) {
        ads::AdPolicy policy;
        EXPECT_EQ(ads::ParseAdPolicy(policyText, policy), std::nullopt);
        policy.playerIsViewer = true;
        // The new network is built before the old one is destroyed. The overlay keeps up with the
        // swap because each Sync is given the current network.
        network = std::make_unique<ads::OfflineAdNetwork>(policy, engine::Service<engine::MainThreadQueue>::Get());
    }

    /// Frames (each syncing the overlay) until done holds; false after five seconds.
    bool FramesUntil(const std::function<bool()>& done) {
        // Sync comes last in the frame, so the overlay shows what the queue's work and the world's
        // step have just changed.
        return testing_support::FramesUntil(done, [this] {
            engine::Service<engine::MainThreadQueue>::Get().WaitForPending(std::chrono::milliseconds(20));
            world.Step();
            overlay.Sync(world.World(), *network);
        });
    }

    // The result is dereferenced unchecked, so call this only once the object at path is known to
    // be up.
    std::string Text(std::string_view path) { return world.Find(path).GetComponent<ui::Text>()->text; }

    testing_support::TestWorld world;
    std::unique_ptr<ads::OfflineAdNetwork> network;
    desktop::AdOverlay overlay;
};

TEST_F(AdOverlayTest, ARewardedAdCountsDownAndOnlyItsCloseControlTakesAPress) {
    std::shared_ptr<ads::RewardedAd> ad;
    bool closed = false;
    bool rewarded = false;
    network->LoadRewarded("house/rewarded", ads::AdRequest::Plain(),
                          [&](std::shared_ptr<ads::RewardedAd> loaded, std::optional<ads::AdError>) { ad = loaded; });
    ASSERT_TRUE(FramesUntil([&] { return ad != nullptr; }));
    // Only the second event, the closing one, is wanted here. It writes to a local by reference,
    // so the test must outlive the ad's closing, which the wait for closed sees to.
    ad->SetFullScreenEvents({nullptr, [&] { closed = true; }, nullptr});
    ad->Show([&](const ads::Reward&) { rewarded = true; });
    // 1.5 of the 5 seconds are gone and 3.5 remain; the text below reads 4 because the countdown
    // rounds up.
    network->Advance(1.5);
    ASSERT_TRUE(FramesUntil([&] { return world.World().Find("AdOverlay/HouseAd") != nullptr; }));
    EXPECT_EQ(Text("AdOverlay/HouseAd/Countdown/Text"), "Reward in 4");
    EXPECT_EQ(Text("AdOverlay/HouseAd/Close/Text"), "Close (no reward)");
    EXPECT_EQ(overlay.EscapeControl(), Control::CloseAd) << "Esc closes the ad, as its control does";
    EXPECT_EQ(overlay.Hit(kScreen, kMiddle), std::nullopt);
    // This point is on a consent button when the form is up, so a hit here would mean that
    // controls answer while hidden.
    EXPECT_EQ(overlay.Hit(kScreen, kPersonalised), std::nullopt) << "no form is up";

    // That makes 5.5 seconds in all, past the ad's 5, so the reward is earned before the ad is
    // closed.
    network->Advance(4.0);
    overlay.Sync(world.World(), *network);
    EXPECT_EQ(Text("AdOverlay/HouseAd/Countdown/Text"), "Reward earned!");
    const std::optional<Control> hit = overlay.Hit(kScreen, kCloseControl);
    ASSERT_EQ(hit, Control::CloseAd);
    // Press is static and tells only the network; the closed event is then waited for over further
    // frames.
    desktop::AdOverlay::Press(*hit, *network);
    ASSERT_TRUE(FramesUntil([&] { return closed; }));
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(world.World().Find("AdOverlay"), nullptr);
    // The very point that closed the ad a moment ago must no longer hit anything.
    EXPECT_EQ(overlay.Hit(kScreen, kCloseControl), std::nullopt);
    EXPECT_EQ(overlay.EscapeControl(), std::nullopt) << "with nothing shown Esc is the game's";
}

TEST_F(AdOverlayTest, ACountdownPastAnIntsRangeStillReadsInWholeSeconds) {
    // Ten billion is above 2,147,483,647, the most a 32-bit int holds, so the seconds can't pass
    // through an int on their way to the text. The clock is not advanced here, so the full length
    // is shown.
    UsePolicy("length=1e10");
    std::shared_ptr<ads::RewardedAd> ad;
    network->LoadRewarded("house/rewarded", ads::AdRequest::Plain(),
                          [&](std::shared_ptr<ads::RewardedAd> loaded, std::optional<ads::AdError>) { ad = loaded; });
    ASSERT_TRUE(FramesUntil([&] { return ad != nullptr; }));
    ad->Show([](const ads::Reward&) {});
    ASSERT_TRUE(FramesUntil([&] { return world.World().Find("AdOverlay/HouseAd") != nullptr; }));
    EXPECT_EQ(Text("AdOverlay/HouseAd/Countdown/Text"), "Reward in 10000000000");
}

TEST_F(AdOverlayTest, TheConsentDialogsButtonsAnswerTheForm) {
    // Both cases run on one network, so their order matters: once consent is obtained no form is
    // required, and a case after that would wait for one in vain.
    const struct {
        engine::Vector3 press;
        Control control;
        ads::ConsentStatus status;
    } cases[] = {
        // Not now leaves consent required, so the form comes up again.
        {kNotNow, Control::NotNow, ads::ConsentStatus::Required},
        {kPersonalised, Control::Personalised, ads::ConsentStatus::Obtained},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.control));
        bool updated = false;
        // The form is asked for only after this update has reported back, since whether one is
        // required depends on the consent information.
        network->UpdateConsentInfo({}, [&](std::optional<ads::AdError>) { updated = true; });
        ASSERT_TRUE(FramesUntil([&] { return updated; }));
        bool dismissed = false;
        network->LoadAndShowConsentFormIfRequired([&](std::optional<ads::AdError>) { dismissed = true; });
        ASSERT_TRUE(FramesUntil([&] { return world.World().Find("AdOverlay/ConsentForm") != nullptr; }));
        EXPECT_EQ(overlay.Hit(kScreen, kCloseControl), std::nullopt);
        // Esc means Not now in both cases, whichever button is pressed afterwards, so it never
        // grants consent.
        EXPECT_EQ(overlay.EscapeControl(), Control::NotNow);
        const std::optional<Control> hit = overlay.Hit(kScreen, c.press);
        ASSERT_EQ(hit, c.control);
        desktop::AdOverlay::Press(*hit, *network);
        ASSERT_TRUE(FramesUntil([&] { return dismissed; }));
        EXPECT_EQ(network->GetConsentStatus(), c.status);
        EXPECT_EQ(world.World().Find("AdOverlay"), nullptr);
    }
}

TEST_F(AdOverlayTest, TheBannerIsAStripAlongTheTopThatLetsThePointerThrough) {
    std::shared_ptr<ads::BannerAd> banner = network->CreateTopBanner("house/banner");
    banner->Load(ads::AdRequest::Plain());
    ASSERT_TRUE(FramesUntil([&] { return world.World().Find("AdOverlay/Banner") != nullptr; }));
    const ui::Rect strip = ui::ScreenRect(world.Find("AdOverlay/Banner"), kScreen);
    EXPECT_EQ(strip.yMax, kScreen.height);
    EXPECT_EQ(strip.Width(), kScreen.width);
    // An eighth of the reference height is 240 pixels.
    EXPECT_LT(strip.Height(), kScreen.height / 8.0f);
    // 20 pixels below the top edge, in the middle of the width.
    EXPECT_EQ(overlay.Hit(kScreen, {540.0f, 1900.0f, 0.0f}), std::nullopt);
    EXPECT_EQ(overlay.EscapeControl(), std::nullopt) << "the banner has nothing to close";
    banner->Hide();
    overlay.Sync(world.World(), *network);
    // The step after the Sync lets the world finish the frame before the overlay's root is looked
    // up.
    world.Step();
    EXPECT_EQ(world.World().Find("AdOverlay"), nullptr);
}

// The card is the creative's: its words, its picture moving, the countdown and close control over it.
TEST_F(AdOverlayTest, AHouseAdShowsItsCreativesCardMovingUnderTheCountdownAndCloseControl) {
    ads::HouseAdCreative creative;
    creative.id = "spoon-insurance";
    creative.title = "Spoon Insurance";
    creative.price = "2 coins";
    creative.banner = "sparks happen";
    creative.picture = "ad-spoon";
    creative.motion = ads::HouseAdMotion::Bob;
    // With one creative to serve, the interstitial and the later banner must both show it.
    network->ServeHouseAds({creative});
    std::shared_ptr<ads::InterstitialAd> ad;
    network->LoadInterstitial(
        "house/interstitial", ads::AdRequest::Plain(),
        [&](std::shared_ptr<ads::InterstitialAd> loaded, std::optional<ads::AdError>) { ad = loaded; });
    ASSERT_TRUE(FramesUntil([&] { return ad != nullptr; }));
    ad->Show();
    ASSERT_TRUE(FramesUntil([&] { return world.World().Find("AdOverlay/HouseAd") != nullptr; }));
    EXPECT_EQ(Text("AdOverlay/HouseAd/Card/Title/Text"), "<b>Spoon Insurance</b>");
    EXPECT_EQ(Text("AdOverlay/HouseAd/Card/Price/Text"), "<b>2 coins</b>");
    EXPECT_EQ(Text("AdOverlay/HouseAd/Countdown/Text"), "Ad ends in 5");
    // Any change in the picture's lower edge counts as bobbing; neither its direction nor its size
    // is checked.
    const ui::Rect before = ui::ScreenRect(world.Find("AdOverlay/HouseAd/Card/Picture"), kScreen);
    ASSERT_TRUE(FramesUntil([&] {
        return ui::ScreenRect(world.Find("AdOverlay/HouseAd/Card/Picture"), kScreen).yMin != before.yMin;
    })) << "the picture bobs";
    EXPECT_EQ(overlay.Hit(kScreen, kCloseControl), Control::CloseAd);
    EXPECT_EQ(overlay.Hit(kScreen, kMiddle), std::nullopt) << "the card takes no press";

    // The interstitial is still up, so this also checks that a banner appears beside it. The
    // banner uses the creative's banner words, not its title.
    std::shared_ptr<ads::BannerAd> banner = network->CreateTopBanner("house/banner");
    banner->Load(ads::AdRequest::Plain());
    ASSERT_TRUE(FramesUntil([&] { return world.World().Find("AdOverlay/Banner") != nullptr; }));
    EXPECT_EQ(Text("AdOverlay/Banner/Text"), "<b>Ad</b> sparks happen");
}

}  // namespace
