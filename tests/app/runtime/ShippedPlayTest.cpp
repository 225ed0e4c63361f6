#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/Session.h"
#include "app/runtime/WidgetClick.h"
#include "game/ads/AdmobRewardedAdManager.h"
#include "game/state/EUCookieConsentManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"

namespace {

using game::GameProgress;

/// The shipped play and pre-level scenes in a session on a save of the test's own, pressed through
/// real pointer input at each widget's centre. The person at the screen closes the ads.
class ShippedPlay : public ::testing::Test {
protected:
    void Open(std::string_view scene, int energy, float money, bool watched = false) {
        app::SessionSettings settings;
        settings.prefsFile = (folder_.Path() / "preferences.txt").string();
        settings.seed = 5;
        ASSERT_EQ(ads::ParseAdPolicy("latency=0,length=1,canRequestAds=yes", settings.adPolicy), std::nullopt);
        settings.adPolicy.playerIsViewer = true;
        session_.reset();  // its services go before the next session installs its own
        session_ = std::make_unique<app::Session>(settings, nullptr);
        session_->Input().SetScreenSize(1080, 1920);
        session_->World().SetPlayerWatching(watched);
        GameProgress::SetIntroCutscenePlayed(true);
        game::EnergyManager::InitializeEnergy();
        GameProgress::SetDisclaimerShown(true);
        game::EUCookieConsentManager::SetConsent(game::EUCookieConsentManager::CONSENT_PERSONALIZED_ADS);
        while (game::EnergyManager::GetEnergy() > energy) game::EnergyManager::UseEnergy();
        GameProgress::SetMoney(money);
        ASSERT_EQ(session_->Start(scene), std::nullopt);
        Frames(10);  // the first frames draw the labels and load the first ad
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) session_->World().Frame(1.0f / 60.0f);
    }
    /// Frames until done holds, at most seconds of them.
    bool FramesUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    engine::GameObject& Find(std::string_view path) {
        engine::GameObject* found = session_->World().Find(path);
        EXPECT_NE(found, nullptr) << "scene \"" << session_->World().SceneName() << "\" has no \"" << path << "\"";
        return found != nullptr ? *found : session_->World().Root(0);
    }
    bool Shown(std::string_view path) {
        const engine::GameObject* found = session_->World().Find(path);
        return found != nullptr && found->ActiveInHierarchy();
    }
    std::string Label(std::string_view path) { return Find(path).GetComponent<ui::Text>()->text; }
    /// Presses and releases at the widget's centre, which must show it on top.
    void Press(std::string_view path) {
        engine::GameObject& widget = Find(path);
        ASSERT_EQ(app::WhyNotClickable(*session_, widget, "the widget"), std::nullopt);
        PressAt(widget);
    }
    /// Presses and releases at the widget's centre, whatever lies there.
    void PressAt(const engine::GameObject& widget) {
        const engine::Vector3 at = app::WidgetCentre(*session_, widget);
        session_->Input().PressPointer(at);
        Frames(1);
        session_->Input().ReleasePointer(at);
        Frames(2);
    }
    game::AdmobRewardedAdManager& Ads() { return *Find("Ads").GetComponent<game::AdmobRewardedAdManager>(); }
    ads::OfflineAdNetwork& Network() { return session_->AdNetwork(); }
    std::vector<std::string> Messages() {
        return Find("Flowchart").GetComponent<flowchart::Flowchart>()->ReceivedMessages();
    }
    /// Presses the button for an ad, closes that ad before its end, and presses again at once,
    /// while the close still waits for a late reward; the second ad is watched to its end.
    void CloseEarlyThenWatchTheNext(std::string_view button) {
        ASSERT_TRUE(FramesUntil([&] { return Ads().IsLoaded(); }, 2.0));
        Press(button);
        ASSERT_TRUE(Network().AdWaitingForClose());
        Network().CloseShownAd();
        ASSERT_TRUE(FramesUntil([&] { return Ads().IsLoaded(); }, 0.2)) << "the next ad is there at once";
        Press(button);
        ASSERT_TRUE(Network().AdWaitingForClose()) << "the second press shows the next ad";
        ASSERT_TRUE(FramesUntil([&] { return Network().AdWaitingForClose()->secondsLeft <= 0.0; }, 2.0));
        Network().CloseShownAd();
        Frames(90);  // well past the first close's wait for a reward
    }

    testing_support::TempFolder folder_;
    std::unique_ptr<app::Session> session_;
};

// Pressing start disables the capacity button with the other controls, whether the run starts or
// the player turns out to have no energy; a press on it then opens no prompt and starts no ad.
TEST_F(ShippedPlay, TheCapacityButtonTakesNoPressOnceStartWasPressed) {
    for (const int energy : {3, 0}) {
        SCOPED_TRACE(energy == 0 ? "out of energy" : "the run starts");
        Open("Play", energy, 20000.0f);
        Press("UI/StartButton");
        Frames(60);
        EXPECT_FALSE(Find("UI/CapacityUpgrade").GetComponent<ui::Button>()->interactable);
        PressAt(Find("UI/CapacityUpgrade"));
        Frames(30);
        EXPECT_FALSE(Shown("UI/CapacityPrompt"));
        EXPECT_FALSE(Shown("UI/CapacityPromptNoDiscount"));
        EXPECT_FALSE(Network().FullScreenAdShowing());
    }
}

TEST_F(ShippedPlay, AQuickSecondDiscountAdAfterAnEarlyCloseShowsOnlyTheDiscount) {
    Open("Play", 3, 20000.0f);
    Press("UI/CapacityUpgrade");
    ASSERT_TRUE(Shown("UI/CapacityPrompt"));
    CloseEarlyThenWatchTheNext("UI/CapacityPrompt/Box/Discount");
    EXPECT_FALSE(Shown("UI/WideModalDialog")) << Label("UI/WideModalDialog/Box/Text");
    EXPECT_TRUE(Shown("UI/CapacityPrompt"));
    EXPECT_EQ(Label("UI/CapacityPrompt/Box/Text"), "Increase capacity to 6 for $4,850?");
}

TEST_F(ShippedPlay, AQuickSecondFreeEnergyAdAfterAnEarlyCloseShowsOnlyTheGrant) {
    Open("PreLevel", 0, 10.0f);
    CloseEarlyThenWatchTheNext("UI/FreeEnergyButton");
    EXPECT_EQ(game::EnergyManager::GetEnergy(), 2);
    const std::vector<std::string> messages = Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "OnFreeEnergyObtained"), messages.end());
    EXPECT_EQ(std::find(messages.begin(), messages.end(), "ShowRewardedAdIncompleteModal"), messages.end());
    EXPECT_FALSE(Shown("UI/Notice"));
    EXPECT_TRUE(Shown("UI/PlayOffer"));
}

// Watched, the run's end holds on its result until a tap or Esc; the router then takes over.
TEST_F(ShippedPlay, ARunEndsOnItsResultWhichATapOrEscMovesOn) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Esc" : "tap");
        Open("Play", 3, 30.0f, true);
        Press("UI/StartButton");
        ASSERT_TRUE(FramesUntil([&] { return Shown("UI/RunResult"); }, 25.0));
        Frames(120);
        EXPECT_EQ(session_->World().SceneName(), "Play") << "the result holds while it is watched";
        EXPECT_EQ(Label("UI/RunResult/Card/Total"), "30");
        EXPECT_EQ(Label("UI/RunResult/Card/Next"), "Next: the Rubber Duck in 20 coins");
        EXPECT_FALSE(Shown("UI/RunResult/Card/Best")) << "an empty oven has no best moment";
        if (byKey) {
            session_->Input().PressKey("Escape");
            Frames(1);
        } else {
            Press("UI/RunResult/Card");
        }
        EXPECT_NE(session_->World().SceneName(), "Play");
    }
}

// Nobody watching, the scene leaves on the frame the run ends, as it did before it had a result.
TEST_F(ShippedPlay, UnwatchedTheRunEndsStraightIntoTheRouter) {
    Open("Play", 3, 30.0f);
    Press("UI/StartButton");
    bool resultShown = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            resultShown = resultShown || Shown("UI/RunResult");
            return session_->World().SceneName() != "Play";
        },
        25.0));
    EXPECT_FALSE(resultShown);
}

}  // namespace
