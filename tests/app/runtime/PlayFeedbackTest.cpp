#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/runtime/Session.h"
#include "app/runtime/WidgetClick.h"
#include "game/effects/ColorFlash.h"
#include "game/effects/LinearGrowEffect.h"
#include "game/play/GameMaster.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/render/TemplatePreview.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector3;
using game::GameProgress;

const engine::Color kSelected{1.0f, 0.94509804f, 0.4862745f, 1.0f};

/// The shipped play scene for a player past the intro and the disclaimer, played through real pointer
/// input: presses at a widget's centre and swipes that move the pointer frame by frame.
class PlayFeedback : public ::testing::Test {
protected:
    void Open(float money) {
        app::SessionSettings settings;
        settings.prefsFile = (folder_.Path() / "preferences.txt").string();
        settings.seed = 4;
        session_.reset();  // its services go before the next session installs its own
        session_ = std::make_unique<app::Session>(settings, nullptr);
        session_->Input().SetScreenSize(1080, 1920);
        GameProgress::SetIntroCutscenePlayed(true);
        game::EnergyManager::InitializeEnergy();
        GameProgress::SetDisclaimerShown(true);
        GameProgress::SetMoney(money);
        ASSERT_EQ(session_->Start("Play"), std::nullopt);
        Frames(2);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session_->World().Frame(1.0f / 60.0f);
        }
    }
    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* found = session_->World().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? *found : session_->World().Root(0);
    }
    bool Shown(std::string_view path) { return Object(path).ActiveInHierarchy(); }
    std::string Label(std::string_view path) { return Object(path).GetComponent<ui::Text>()->text; }
    game::GameMaster& Master() { return *Object("GameMaster").GetComponent<game::GameMaster>(); }
    ui::Rect ScreenRect(std::string_view path) { return ui::ScreenRect(Object(path), session_->Events().Screen()); }
    static Vector3 Centre(const ui::Rect& rect) {
        return {(rect.xMin + rect.xMax) * 0.5f, (rect.yMin + rect.yMax) * 0.5f, 0.0f};
    }

    /// Presses and releases the pointer on the widget, which must be the topmost thing there.
    void Press(std::string_view path) {
        engine::GameObject& widget = Object(path);
        ASSERT_EQ(app::WhyNotClickable(*session_, widget, std::string(path)), std::nullopt);
        const Vector3 at = app::WidgetCentre(*session_, widget);
        session_->Input().PressPointer(at);
        Frames(1);
        session_->Input().ReleasePointer(at);
        Frames(1);
    }
    /// Presses at from, moves to to over some frames and releases there.
    void Swipe(Vector3 from, Vector3 to, int steps = 8) {
        session_->Input().PressPointer(from);
        Frames(1);
        for (int i = 1; i < steps; ++i) {
            session_->Input().MovePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        session_->Input().ReleasePointer(to);
        Frames(1);
    }
    /// A short upward swipe in the middle of the oven.
    void ThrowOnce() { Swipe({540, 950, 0}, {540, 1150, 0}, 2); }

    testing_support::TempFolder folder_;
    std::unique_ptr<app::Session> session_;
};

TEST_F(PlayFeedback, ConfirmingAnUnlockSelectsTheNewItemAndCelebratesIt) {
    Open(60.0f);
    Press("UI/Items/Item1");
    ASSERT_TRUE(Shown("UI/UnlockPrompt"));
    EXPECT_EQ(Label("UI/UnlockPrompt/Box/Text"), "Unlock for $50?");
    EXPECT_EQ(Label("UI/UnlockPrompt/Item/Name"), "Rubber Duck");
    EXPECT_EQ(Object("UI/UnlockPrompt/Item/Picture").GetComponent<render::TemplatePreview>()->shownTemplate,
              Object("UI/Items/Item1/Picture").GetComponent<render::TemplatePreview>()->shownTemplate);

    Press("UI/UnlockPrompt/Box/Yes");
    EXPECT_FALSE(Shown("UI/UnlockPrompt"));
    EXPECT_TRUE(GameProgress::GetMicrowaveableUnlocked(1));
    EXPECT_EQ(GameProgress::GetMoney(), 10.0f);
    EXPECT_EQ(Master().throwObjectIndex, 1);
    EXPECT_EQ(Object("UI/Items/Item1").GetComponent<ui::Image>()->color, kSelected);
    EXPECT_TRUE(Object("UI/Items/Item1/Picture").GetComponent<game::LinearGrowEffect>()->Enabled());
    EXPECT_LT(Object("UI/Items/Item1/Picture").GetTransform().LocalScale().x, 1.0f) << "the picture pops in";
    EXPECT_EQ(Object("ItemFeedback").GetComponent<audio::AudioSource>()->PlayingClip(), "unlock");
    ASSERT_TRUE(Shown("UI/UnlockSparkles"));
    const Vector3 sparkles = Centre(ScreenRect("UI/UnlockSparkles"));
    const Vector3 button = Centre(ScreenRect("UI/Items/Item1"));
    EXPECT_NEAR(sparkles.x, button.x, 1.0f);
    EXPECT_NEAR(sparkles.y, button.y, 1.0f);

    Frames(90);
    EXPECT_FALSE(Shown("UI/UnlockSparkles")) << "the burst ends";
    EXPECT_EQ(Object("UI/Items/Item1/Picture").GetTransform().LocalScale().x, 1.0f);
}

// The cost dialog is shared with the capacity prompt's message: the item shows only for an unlock.
TEST_F(PlayFeedback, TheCostDialogOfTheNextItemSaysHowMuchIsMissingAndOnlyThen) {
    Open(38.0f);
    Press("UI/Items/Item1");
    ASSERT_TRUE(Shown("UI/ModalDialog"));
    EXPECT_EQ(Label("UI/ModalDialog/Box/Text"), "It costs $50 to unlock this.");
    ASSERT_TRUE(Shown("UI/ModalDialog/Item"));
    EXPECT_EQ(Label("UI/ModalDialog/Item/Name"), "Rubber Duck");
    EXPECT_EQ(Label("UI/ModalDialog/Item/Shortfall"), "You need $12 more");
    Press("UI/ModalDialog/Box/OK");
    EXPECT_FALSE(Shown("UI/ModalDialog"));

    Press("UI/CapacityUpgrade");
    const char* prompt = Shown("UI/CapacityPrompt") ? "UI/CapacityPrompt" : "UI/CapacityPromptNoDiscount";
    Press(std::string(prompt) + "/Box/Upgrade");
    ASSERT_TRUE(Shown("UI/ModalDialog")) << "not money enough for the upgrade";
    EXPECT_FALSE(Shown("UI/ModalDialog/Item"));
}

// A quick tap, pressed and released within one frame, on a button that closes its dialog: the oven
// behind the dialog must not take it as a throw.
TEST_F(PlayFeedback, AQuickTapThatClosesADialogThrowsNothing) {
    const struct {
        float money;
        const char* dialog;
        const char* button;
    } cases[] = {
        {60.0f, "UI/UnlockPrompt", "UI/UnlockPrompt/Box/No"},
        {38.0f, "UI/ModalDialog", "UI/ModalDialog/Box/OK"},
        {60.0f, "UI/UnlockPrompt", "UI/UnlockPrompt/Box/Yes"},  // last: it unlocks the item for good
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        session_.reset();  // one session at a time: each installs the process's services
        Open(c.money);
        Press("UI/Items/Item1");
        ASSERT_TRUE(Shown(c.dialog));
        const Vector3 at = app::WidgetCentre(*session_, Object(c.button));
        session_->Input().PressPointer(at);
        session_->Input().ReleasePointer(at);
        Frames(2);
        EXPECT_FALSE(Shown(c.dialog));
        EXPECT_EQ(Master().RemainingCapacity(), 5) << "nothing thrown";
    }
}

TEST_F(PlayFeedback, TappingALaterLockedItemSaysWhichToUnlockFirstOverItsButton) {
    Open(1000.0f);
    Press("UI/Items/Item3");
    EXPECT_FALSE(Shown("UI/UnlockPrompt"));
    EXPECT_FALSE(Shown("UI/ModalDialog"));
    // The controller's own answer stays: the not-enough sound and the lock's flash.
    EXPECT_EQ(Object("GameMaster").GetComponent<audio::AudioSource>()->PlayingClip(), "impact");
    EXPECT_TRUE(Object("UI/Items/Item3").GetComponent<game::ButtonEffectLocked>()->Enabled());
    EXPECT_EQ(Master().throwObjectIndex, 0);

    ASSERT_TRUE(Shown("UI/Notice"));
    EXPECT_EQ(Label("UI/Notice/Text"), "Unlock the Rubber Duck first");
    const ui::Rect notice = ScreenRect("UI/Notice");
    const ui::Rect button = ScreenRect("UI/Items/Item3");
    EXPECT_NEAR(Centre(notice).x, Centre(button).x, 1.0f);
    EXPECT_GT(notice.yMin, button.yMax - 60.0f) << "above the button, not over it";

    Frames(120);
    EXPECT_FALSE(Shown("UI/Notice")) << "it fades away";
}

TEST_F(PlayFeedback, ARefusedThrowSaysWhyWhereTheSwipeWasReleased) {
    struct Case {
        const char* why;
        float money;
        int allowedThrows;
        Vector3 release;
        float noticeX;  ///< where the notice's centre lands: over the finger, kept on the screen
        const char* notice;
    };
    // Five places in a fresh oven; item 0 has three free throws and then costs $1. The notice is
    // 660 units wide.
    const Case cases[] = {
        {"oven full", 100.0f, 5, {500.0f, 1000.0f, 0.0f}, 500.0f, "Oven full!"},
        {"no money, released at the edge", 0.0f, 3, {40.0f, 1000.0f, 0.0f}, 330.0f, "Not enough coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.money);
        for (int i = 0; i < c.allowedThrows; ++i) {
            ThrowOnce();
        }
        ASSERT_EQ(Master().RemainingCapacity(), 5 - c.allowedThrows);
        EXPECT_FALSE(Shown("UI/Notice"));

        Swipe({c.release.x + 20.0f, 850.0f, 0.0f}, c.release);
        EXPECT_EQ(Master().RemainingCapacity(), 5 - c.allowedThrows) << "refused";
        ASSERT_TRUE(Shown("UI/Notice"));
        EXPECT_EQ(Label("UI/Notice/Text"), c.notice);
        const ui::Rect notice = ScreenRect("UI/Notice");
        EXPECT_NEAR(Centre(notice).x, c.noticeX, 1.0f);
        EXPECT_GT(notice.yMin, c.release.y - 40.0f) << "just above the finger";
        EXPECT_LT(notice.yMin, c.release.y + 250.0f);
        session_.reset();
    }
}

// The swipe hint shows a swipe a player can copy: along its path it never crosses a button (which
// would cancel the swipe) and it throws.
TEST_F(PlayFeedback, TheSwipeTheHintShowsThrows) {
    Open(0.0f);
    const Vector3 from = Centre(ScreenRect("UI/SwipeGuideStart"));
    const Vector3 to = Centre(ScreenRect("UI/SwipeGuideEnd"));
    EXPECT_LT(from.y, Centre(ScreenRect("UI/StartButton")).y) << "it starts below the oven";
    for (int i = 0; i <= 20; ++i) {
        const Vector3 at = from + (to - from) * (static_cast<float>(i) / 20.0f);
        EXPECT_TRUE(session_->Events().RaycastAll(at).empty())
            << "a widget lies on the path at " << at.x << ", " << at.y;
    }
    Swipe(from, to, 12);
    EXPECT_EQ(Master().RemainingCapacity(), 4);
    EXPECT_EQ(session_->World().FindObjectsWithTag("Microwaveable").size(), 1u);
}

}  // namespace
