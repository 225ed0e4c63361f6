/*
 * Plays the shipped pre-level scene from start to finish against the offline ad network, whose
 * answers come from a worker thread through the main-thread queue. A policy text decides how the
 * network behaves; Start installs the network, empties the meter and loads the scene. The tests
 * then run frames until a condition holds, press buttons, and check flowchart messages, visible
 * panels, labels and the banner. One test covers a rewarded ad watched to its end, the other a
 * network that never fills.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "game/ads/AdmobRewardedAdManager.h"
#include "game/audio/SoundTypes.h"
#include "game/effects/ExpandShrink2D.h"
#include "game/text/Language.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/WidgetCommands.h"
#include "platform/render/RenderTypes.h"
#include "tests/game/energy/EnergyScene.h"
#include "tests/support/FramesUntil.h"

namespace energy_testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// A file that cannot be opened gives an empty string and no error at this point.
std::string ShippedScene(const std::string& name) {
    std::ifstream file(std::string(MICROWAVE_CONTENT_DIR) + "/scenes/" + name + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The shipped pre-level scene against the real offline network and its worker thread.
class ShippedPreLevel : public EnergyScene {
protected:
    ShippedPreLevel() {
        render::RegisterRenderTypes();
        audio::RegisterAudioTypes();
        game::RegisterSoundTypes();
        flowchart::SetTextLookup(&game::Language::GetString);
        test.AddScene("PreLevel", ShippedScene("PreLevel"));
        test.AddScene("Play", R"({"objects": [{"name": "Oven"}]})");
    }
    // The SDK installation refers to the network, so it goes first. Callbacks the network has
    // already queued are then drained while the world and its components still exist, since the
    // base class is destroyed after this body.
    ~ShippedPreLevel() override {
        installed.reset();
        network.reset();
        engine::Service<engine::MainThreadQueue>::Get().Drain();
    }

    /// Loads the scene with the player out of energy and the network answering by policy.
    void Start(const std::string& policyText) {
        ads::AdPolicy policy;
        // A failed ASSERT here leaves only Start, not the test that called it; the test is marked
        // failed but its body goes on.
        ASSERT_EQ(ads::ParseAdPolicy(policyText, policy), std::nullopt);
        network = std::make_unique<ads::OfflineAdNetwork>(policy, engine::Service<engine::MainThreadQueue>::Get());
        installed = std::make_unique<ads::ScopedSdk>(*network);
        // Network and meter are both in place before the scene loads, so its components find an
        // empty meter and a working SDK from the start.
        FreshSave(0);
        ASSERT_EQ(test.LoadScene("PreLevel"), "");
    }
    // Moves network time and the frame on by the same 0.1 s. In between, the worker thread gets up
    // to 10 ms of real time to post its callbacks; the wait is bounded, so a frame with nothing
    // pending still goes on.
    void NetworkFrame() {
        network->Advance(0.1);
        engine::Service<engine::MainThreadQueue>::Get().WaitForPending(std::chrono::milliseconds(10));
        Frame();
    }
    bool FramesUntil(const std::function<bool()>& done) {
        // The qualified name is needed: plain FramesUntil would find this method and not the
        // helper.
        return testing_support::FramesUntil(done, [this] { NetworkFrame(); });
    }
    // The list holds every message since the scene loaded, so tests compare it whole or count
    // within it.
    std::vector<std::string> FlowMessages() {
        return test.Find("Flowchart").GetComponent<flowchart::Flowchart>()->ReceivedMessages();
    }
    ui::Button& FreeEnergyButton() { return *test.Find("UI/FreeEnergyButton").GetComponent<ui::Button>(); }
    bool PlayButtonWorks() { return test.Find("UI/PlayButton").GetComponent<ui::Button>()->interactable; }
    bool Pulsing() {
        return test.Find("UI/FreeEnergyButton").GetComponent<game::ContinuousExpandAndShrink2D>()->Enabled();
    }

    std::unique_ptr<ads::OfflineAdNetwork> network;
    // Declared after the network it refers to, so it is also the first of the two to be destroyed.
    std::unique_ptr<ads::ScopedSdk> installed;
};

TEST_F(ShippedPreLevel, OutOfEnergyAWatchedAdGivesTwoUnitsAndLetsThePlayerPlay) {
    // With a latency of 0.3 s and an ad 1 s long, the load and the reward each take several
    // frames, hence the waits on conditions in place of fixed frame counts.
    Start("latency=0.3,length=1,viewer=complete,canRequestAds=yes");
    NetworkFrame();
    EXPECT_THAT(FlowMessages(), ElementsAre("StartSceneOnInsufficientEnergy"));
    EXPECT_TRUE(test.Find("UI/OutOfEnergy").ActiveInHierarchy());
    EXPECT_FALSE(test.Find("UI/PlayOffer").ActiveInHierarchy());
    EXPECT_FALSE(PlayButtonWorks());

    ASSERT_TRUE(FramesUntil([&] { return network->TopBannerShowing(); })) << "the banner comes up at the top";
    ASSERT_TRUE(FramesUntil([&] { return Pulsing(); })) << "the free-energy offer pulses once an ad is ready";

    FreeEnergyButton().Click();
    EXPECT_TRUE(network->FullScreenAdShowing());
    ASSERT_TRUE(FramesUntil([&] { return game::EnergyManager::GetEnergy() == 2; }));
    // One more frame after the reward, so the scene can act on it before messages, panels and
    // labels are checked.
    NetworkFrame();
    EXPECT_THAT(FlowMessages(), ElementsAre("StartSceneOnInsufficientEnergy", "OnFreeEnergyObtained"));
    EXPECT_TRUE(PlayButtonWorks());
    EXPECT_TRUE(test.Find("UI/PlayOffer").ActiveInHierarchy());
    EXPECT_FALSE(test.Find("UI/OutOfEnergy").ActiveInHierarchy());
    EXPECT_FALSE(network->TopBannerShowing()) << "the banner goes with the out-of-energy view";
    EXPECT_EQ(Label("UI/Energy/Count"), "2");
    // Only the prefix is compared, because the time left depends on how many frames the waits
    // above took.
    EXPECT_THAT(Label("UI/Energy/Countdown"), ::testing::StartsWith("Next recharge in: "));

    // The play button leads on to the play scene; the banner goes with the scene it was in.
    test.Find("UI/PlayButton").GetComponent<ui::Button>()->Click();
    for (int i = 0; i < 5; ++i) NetworkFrame();
    EXPECT_EQ(test.World().SceneName(), "Play");
    EXPECT_FALSE(network->TopBannerShowing());
}

// With a fill of 0 no load ever brings an ad, so the offer must not pulse, yet the button still
// answers a press.
TEST_F(ShippedPreLevel, WithoutFillAPressShowsTheUnavailableNoticeOnce) {
    Start("fill=0,latency=0.2,canRequestAds=yes");
    // The manager's own load and its one retry both go unanswered.
    ASSERT_TRUE(FramesUntil([&] {
        auto* ads = test.Find("Ads").GetComponent<game::AdmobRewardedAdManager>();
        // A retry count of 2 alone could be seen while a request is still out, so the wait also
        // asks that no load is running.
        return ads->RetryCount() == 2 && !ads->AdLoading();
    }));
    EXPECT_FALSE(Pulsing());

    FreeEnergyButton().Click();
    // 20 frames are 2 s of network time, ten times the 0.2 s latency. Any load the press sets off
    // has time to fail as well, and the notice must still come up just once.
    for (int i = 0; i < 20; ++i) NetworkFrame();
    const std::vector<std::string> messages = FlowMessages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "ShowRewardedAdUnavailableModal"), 1);
    EXPECT_TRUE(test.Find("UI/Notice").ActiveInHierarchy());
    // The text is fetched from the language table by index, so rewording entry 32 does not break
    // the test.
    EXPECT_EQ(Label("UI/Notice/Box/Text"), game::Language::GetString(32));
    EXPECT_EQ(game::EnergyManager::GetEnergy(), 0);
}

}  // namespace
}  // namespace energy_testing
