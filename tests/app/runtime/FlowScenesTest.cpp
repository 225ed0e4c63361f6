/*
 * Plays the shipped scenes from menu to end-of-game through a full session, with a temporary save
 * and pointer or key input. A test usually arranges the saved progress, starts a scene, presses
 * widgets by path and then reads the scene name, the visible objects and the stored values. The
 * fixture's session provides the world and input, so progress is set after the session exists and
 * before the scene starts. The last part gives scenes a wrong target name and expects the router
 * to take over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/Session.h"
#include "app/runtime/WidgetClick.h"
#include "game/audio/SoundSettingsToggleButton.h"
#include "game/effects/ImageEffectColorShift.h"
#include "game/flow/SkipCutscene.h"
#include "game/play/GameMaster.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/state/EUCookieConsentManager.h"
#include "game/state/EndOfGameSaveFileDeleteManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/RatingManager.h"
#include "game/state/SoundSettings.h"
#include "game/state/StoryLane.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/flowchart/Commands.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using game::GameProgress;

/// Records the links asked for; opens nothing.
class RecordingUrlOpener final : public engine::UrlOpener {
public:
    // Returns nullopt, which means success, so the game carries on as if the page had opened.
    engine::Problem Open(const std::string& url) override {
        opened.push_back(url);
        return std::nullopt;
    }
    std::vector<std::string> opened;
};

/// The shipped menu, disclaimer and end-of-game scenes in a session on a save of the test's own,
/// pressed through real pointer input at each button's centre.
class ShippedFlowScenes : public ::testing::Test {
protected:
    ShippedFlowScenes() { NewSession(); }

    /// A session of its own on an empty save.
    void NewSession() {
        session_.reset();
        // The old session is gone by now, so nothing it writes while closing can survive in the
        // emptied folder.
        for (const auto& file : std::filesystem::directory_iterator(folder_.Path())) std::filesystem::remove_all(file);
        app::SessionSettings settings;
        settings.prefsFile = (folder_.Path() / "preferences.txt").string();
        // A fixed seed keeps random choices the same from run to run.
        settings.seed = 5;
        session_.reset();  // its services go before the next session installs its own
        session_ = std::make_unique<app::Session>(settings, nullptr);
        // The positions expected in the tests rest on this size, such as a horizontal centre at
        // 540.
        session_->Input().SetScreenSize(1080, 1920);
    }

    void Start(std::string_view scene) {
        // A failed start returns from this helper only; the test goes on with the failure
        // recorded.
        ASSERT_EQ(session_->Start(scene), std::nullopt);
        Frames(10);  // the ad network settles consent; the menu shows
    }
    void Frames(int count) {
        // Each frame is 1/60 second, so Frames(30) is half a second and Frames(120) two seconds.
        for (int i = 0; i < count; ++i) session_->World().Frame(1.0f / 60.0f);
    }
    // The first part of the path names a root and the rest is looked up below it: UI/Menu/Play
    // searches the root UI for Menu/Play. The slash in the comparison keeps a root called UI from
    // matching a path that starts with UI2. Returns null when no root leads to the object.
    engine::GameObject* Find(std::string_view path) {
        engine::World& world = session_->World();
        for (std::size_t i = 0; i < world.RootCount(); ++i) {
            engine::GameObject& root = world.Root(i);
            if (path == root.Name()) return &root;
            if (path.starts_with(root.Name() + "/")) {
                if (engine::GameObject* found = root.Find(path.substr(root.Name().size() + 1))) return found;
            }
        }
        return nullptr;
    }
    // An object that does not exist counts as not shown, just like a hidden one or one under a
    // hidden parent.
    bool Shown(std::string_view path) {
        engine::GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    /// Presses and releases the pointer on the widget, which must be the topmost thing there.
    void Press(std::string_view path) {
        engine::GameObject* widget = Find(path);
        ASSERT_NE(widget, nullptr) << path;
        ASSERT_TRUE(widget->ActiveInHierarchy()) << path << " is hidden";
        const ui::Rect rect = ui::ScreenRect(*widget, session_->Events().Screen());
        const engine::Vector3 at{(rect.xMin + rect.xMax) * 0.5f, (rect.yMin + rect.yMax) * 0.5f, 0.0f};
        const auto hits = session_->Events().RaycastAll(at);
        ASSERT_FALSE(hits.empty()) << path << ": nothing is under its centre";
        bool onWidget = false;
        // The thing hit may be a part of the widget, such as its label, so the walk goes up
        // through the parents. Meeting the widget on the way counts as hitting it.
        for (const engine::GameObject* node = hits.front().object; node != nullptr; node = node->Parent()) {
            onWidget = onWidget || node == widget;
        }
        ASSERT_TRUE(onWidget) << path << " is covered by " << hits.front().object->Path();
        // The press gets a frame to itself before the release, and two more frames let the click
        // take effect.
        session_->Input().PressPointer(at);
        Frames(1);
        session_->Input().ReleasePointer(at);
        Frames(2);
    }
    std::string Scene() { return session_->World().SceneName(); }
    // The path must exist, because the result of Find is used without a null check.
    ui::Rect RectOf(std::string_view path) { return ui::ScreenRect(*Find(path), session_->Events().Screen()); }
    std::string Label(std::string_view path) {
        const engine::GameObject* object = Find(path);
        const auto* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
        // A missing text gives a message with the path, so a failed comparison says which widget
        // was not there.
        return text != nullptr ? text->text : "<no text at " + std::string(path) + ">";
    }
    /// A player past the intro and the disclaimer with 1,234 money whose day-2 reward is due, six
    /// hours into its slot.
    static void RewardDue() {
        GameProgress::SetIntroCutscenePlayed(true);
        GameProgress::SetDisclaimerShown(true);
        GameProgress::SetMoney(1234.0f);
        testing_support::ManualClock then;
        // With a reward slot of 24 hours, 30 hours ago leaves the player 6 hours into the next
        // slot, with 18 hours to go.
        then.SetUtc(engine::SystemClock().UtcNow() - 30 * 3600 * engine::kTicksPerSecond);
        // The earlier clock is installed only until this function returns. InitializeToNow
        // therefore records a time 30 hours back, while the game afterwards sees the usual time.
        engine::ScopedService<const engine::Clock> installed(then);
        game::DailyCoinRewardManager::InitializeToNow();
    }

    // The folder is declared first so that the session, destroyed before it, can still reach its
    // save while closing.
    testing_support::TempFolder folder_;
    std::unique_ptr<app::Session> session_;
};

TEST_F(ShippedFlowScenes, ANewPlayerSeesThePlainMenuAndPlayLeadsToTheRouter) {
    Start("MainMenu");
    EXPECT_TRUE(Shown("UI/Menu/Play"));
    EXPECT_FALSE(Shown("UI/Rate1"));
    EXPECT_FALSE(Shown("UI/Menu/Row/Trash"));
    const ui::Rect settings = RectOf("UI/Menu/Row/Settings");
    // The left and right edges of something centred on a 1080-wide screen add up to 1080.
    EXPECT_FLOAT_EQ(settings.xMin + settings.xMax, 1080.0f) << "the settings button alone sits in the middle";
    EXPECT_EQ(game::EUCookieConsentManager::GetConsent(), game::EUCookieConsentManager::CONSENT_PERSONALIZED_ADS);

    Press("UI/Menu/Play");

    // The router has sent a new player on to the intro and given the first money.
    EXPECT_TRUE(GameProgress::IntroCutscenePlayed());
    EXPECT_EQ(GameProgress::GetMoney(), 10.0f);
}

TEST_F(ShippedFlowScenes, ADueDailyRewardIsClaimedThroughAnAdAndCountedUpBeforeTheGame) {
    RewardDue();
    Start("MainMenu");
    Press("UI/Menu/Play");
    ASSERT_TRUE(Shown("UI/DailyRewards/Box/Choice"));
    // The object names run one behind the captions: Day1 reads Day 2. Rewards rise by 20 a day, so
    // Day4 holds 80, and the day now due is worth the 20 that turns 1,234 into 1,254.
    EXPECT_EQ(Label("UI/DailyRewards/Box/Days/Day1/Caption"), "Day 2");
    EXPECT_EQ(Label("UI/DailyRewards/Box/Days/Day4/Amount"), "80");
    EXPECT_TRUE(Find("UI/DailyRewards/Box/Days/Day1")->GetComponent<game::ImageEffectColorShift>()->Enabled());
    EXPECT_EQ(Label("UI/DailyRewards/Box/Increase"), "(increases by 20 coins every day)");

    Press("UI/DailyRewards/Box/Choice/Claim");
    // The network's viewer watches the ad to its end.
    for (int frame = 0; frame < 1200 && !Shown("UI/DailyRewards/Box/Claimed"); ++frame) Frames(1);
    ASSERT_TRUE(Shown("UI/DailyRewards/Box/Claimed"));
    // The whole reward is stored at once; only the label counts up, from 1,234 to 1,254 over the
    // next frames.
    EXPECT_EQ(GameProgress::GetMoney(), 1254.0f);
    EXPECT_EQ(Label("UI/DailyRewards/Box/Claimed/Money"), "1,234") << "the count starts from the money before";
    Frames(120);
    EXPECT_EQ(Label("UI/DailyRewards/Box/Claimed/Money"), "1,254");
    // Of the 18 hours left in the slot a few seconds have passed, so the countdown starts with
    // 17:59. Only the hours and minutes are compared, since the seconds vary.
    EXPECT_TRUE(Label("UI/DailyRewards/Box/Claimed/Next").starts_with("Next day rewards in: 17:59:"))
        << Label("UI/DailyRewards/Box/Claimed/Next");
    EXPECT_FALSE(game::DailyCoinRewardManager::RewardAvailable());

    Press("UI/DailyRewards/Box/Claimed/Continue");
    EXPECT_NE(Scene(), "MainMenu");
}

TEST_F(ShippedFlowScenes, SkippingTheDailyRewardGoesToTheGameAndKeepsItForTheNextPlay) {
    RewardDue();
    Start("MainMenu");
    Press("UI/Menu/Play");
    Press("UI/DailyRewards/Box/Choice/Skip");
    Frames(30);
    EXPECT_NE(Scene(), "MainMenu");
    EXPECT_EQ(GameProgress::GetMoney(), 1234.0f);
    // Skipping pays nothing and does not use the reward up, unlike the claim in the test above.
    EXPECT_TRUE(game::DailyCoinRewardManager::RewardAvailable());
}

TEST_F(ShippedFlowScenes, TheRatingPromptTakesTwoStepsAndOpensTheConfiguredStorePage) {
    // This unlock is what brings the prompt up; the new player in the first test, without it, sees
    // none.
    GameProgress::SetMicrowaveableUnlocked(2, true);
    RecordingUrlOpener opener;
    // Declared after the recorder, so the installation ends before the recorder is destroyed.
    engine::ScopedUrlOpener installed(opener);
    Start("MainMenu");
    ASSERT_TRUE(Shown("UI/Rate1"));

    Press("UI/Rate1/Box/Yes");
    EXPECT_FALSE(Shown("UI/Rate1"));
    Press("UI/Rate2/Box/Yes");

    EXPECT_FALSE(Shown("UI/Rate2"));
    // Comparing the whole list shows that just one link was opened over both steps.
    EXPECT_EQ(opener.opened, std::vector<std::string>{"market://details?id=org.example.microwave"});
    EXPECT_TRUE(game::RatingManager::HasAskedRating());
}

TEST_F(ShippedFlowScenes, SettingsHoldTheSoundSwitchesTheConsentDialogAndTheCredits) {
    Start("MainMenu");
    Press("UI/Menu/Row/Settings");
    for (const char* name : {"MusicToggle", "SoundToggle"}) {
        engine::GameObject* toggle = Find(std::string("UI/SettingsPanel/Box/") + name);
        ASSERT_NE(toggle, nullptr) << name;
        EXPECT_NE(toggle->GetComponent<game::SoundSettingsToggleButton>(), nullptr) << name;
    }

    Press("UI/SettingsPanel/Box/ManageConsent");
    ASSERT_TRUE(Shown("UI/ConsentDialog"));
    // Consent was settled as personalised when the menu started, so the toggle begins on. The
    // press turns it off, and Agree is what stores the new choice.
    EXPECT_TRUE(Find("UI/ConsentDialog/Box/PersonalizedAds")->GetComponent<ui::Toggle>()->isOn);
    Press("UI/ConsentDialog/Box/PersonalizedAds");
    Press("UI/ConsentDialog/Box/Agree");
    EXPECT_FALSE(Shown("UI/ConsentDialog"));
    EXPECT_EQ(game::EUCookieConsentManager::GetConsent(), game::EUCookieConsentManager::CONSENT_NON_PERSONALIZED_ADS);

    Press("UI/SettingsPanel/Box/Credits");
    EXPECT_TRUE(Shown("UI/CreditsPanel"));
    // The credits lie over the settings, so they must be closed first for the settings' own button
    // to be topmost.
    Press("UI/CreditsPanel/Box/Close");
    Press("UI/SettingsPanel/Box/Close");
    EXPECT_FALSE(Shown("UI/SettingsPanel"));
    EXPECT_TRUE(Shown("UI/Menu/Play"));
}

TEST_F(ShippedFlowScenes, TheDisclaimerGivesTheFirstEnergyAndLeadsOnToTheRouter) {
    GameProgress::SetIntroCutscenePlayed(true);
    Start("Disclaimer");

    Press("UI/Agree");

    EXPECT_TRUE(GameProgress::DisclaimerShown());
    EXPECT_EQ(game::EnergyManager::GetEnergy(), 7);
    EXPECT_NE(Scene(), "Disclaimer");
}

TEST_F(ShippedFlowScenes, AfterAnEndingTheMenuOffersTheDeletionWhichKeepsTheSettings) {
    GameProgress::SetIntroCutscenePlayed(true);
    GameProgress::SetDisclaimerShown(true);
    GameProgress::SetMoney(900.0f);
    game::SoundSettings::SetBGMOn(false);
    game::StoryLane::SetStoryLane(1);  // the good ending was seen
    Start("PostEnding");
    // PostEnding moves on by itself within the frames that Start runs, so the message scene is
    // already the current one.
    ASSERT_EQ(Scene(), "EndOfGameDeleteMessage");
    EXPECT_TRUE(Shown("UI/Paper/AfterGoodEnding"));
    EXPECT_FALSE(Shown("UI/Paper/AfterBadEnding"));

    Press("UI/OK");
    ASSERT_EQ(Scene(), "MainMenu");
    Frames(5);
    // Settings is the left end of the row and the trash can the right, so their outer edges add up
    // to 1080 when the pair is centred. Half a pixel is allowed for rounding.
    EXPECT_NEAR(RectOf("UI/Menu/Row/Settings").xMin + RectOf("UI/Menu/Row/Trash").xMax, 1080.0f, 0.5f)
        << "settings and the trash can are centred together";
    Press("UI/Menu/Row/Trash");
    Press("UI/DeletePrompt/Box/No");
    // Declining must leave the save as it was before the same prompt is opened again and accepted.
    EXPECT_EQ(GameProgress::GetMoney(), 900.0f);
    Press("UI/Menu/Row/Trash");
    Press("UI/DeletePrompt/Box/Yes");
    Frames(5);

    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
    EXPECT_FALSE(GameProgress::IntroCutscenePlayed());
    // The music was switched off before the deletion. Still being off shows that the sound setting
    // outlived the money and the intro flag.
    EXPECT_FALSE(game::SoundSettings::IsBGMOnInSettings());
    EXPECT_FALSE(game::EndOfGameSaveFileDeleteManager::CanDelete());
    EXPECT_FALSE(Shown("UI/Menu/Row/Trash"));
    EXPECT_TRUE(Shown("UI/Menu/Play"));
}

// Esc (a phone's back key comes in under the same name) on each screen, through the shipped scenes:
// the steps are presses of widgets, "esc" for the key, or "paid throw" for item 0 thrown past its
// three free throws.
TEST_F(ShippedFlowScenes, EscClosesTheTopmostDialogOrGoesBackAScreen) {
    const auto pastTheDisclaimer = [] {
        GameProgress::SetIntroCutscenePlayed(true);
        // The disclaimer normally hands out the first energy. It is not played here, so the energy
        // is set up directly.
        game::EnergyManager::InitializeEnergy();
        GameProgress::SetDisclaimerShown(true);
    };
    const auto afterAnEnding = [&] {
        pastTheDisclaimer();
        game::EndOfGameSaveFileDeleteManager::SetCanDelete(true);
    };
    const auto withMoney = [&] {
        pastTheDisclaimer();
        // Enough money for the throw that has to be paid, and a known amount to compare with
        // afterwards.
        GameProgress::SetMoney(50.0f);
    };
    // A null shown or hidden means there is nothing to check, while quits is compared in each
    // case, so an unexpected request to quit also fails.
    struct Case {
        const char* what;
        std::function<void()> save;
        const char* scene;
        std::vector<const char*> steps;
        const char* sceneAfter;
        const char* shown = nullptr;
        const char* hidden = nullptr;
        bool quits = false;
    };
    // Esc closes what is on top first and leaves the scene only when nothing is open. There are
    // exceptions: the consent dialog stays until it is answered, and a running oven is not left.
    // Leaving play asks first only once a throw has been paid for.
    const std::vector<Case> cases = {
        {"menu: asks before quitting", pastTheDisclaimer, "MainMenu", {"esc"}, "MainMenu", "UI/QuitPrompt"},
        {"menu: Esc on the question stays",
         pastTheDisclaimer,
         "MainMenu",
         {"esc", "esc"},
         "MainMenu",
         "UI/Menu/Play",
         "UI/QuitPrompt"},
        {"menu: quitting ends the program",
         pastTheDisclaimer,
         "MainMenu",
         {"esc", "UI/QuitPrompt/Box/Quit"},
         "MainMenu",
         nullptr,
         nullptr,
         true},
        {"menu: settings close",
         pastTheDisclaimer,
         "MainMenu",
         {"UI/Menu/Row/Settings", "esc"},
         "MainMenu",
         nullptr,
         "UI/SettingsPanel"},
        {"menu: credits close back to settings",
         pastTheDisclaimer,
         "MainMenu",
         {"UI/Menu/Row/Settings", "UI/SettingsPanel/Box/Credits", "esc"},
         "MainMenu",
         "UI/SettingsPanel",
         "UI/CreditsPanel"},
        {"menu: the consent dialog waits for an answer",
         pastTheDisclaimer,
         "MainMenu",
         {"UI/Menu/Row/Settings", "UI/SettingsPanel/Box/ManageConsent", "esc"},
         "MainMenu",
         "UI/ConsentDialog",
         "UI/QuitPrompt"},
        {"menu: the delete question is declined",
         afterAnEnding,
         "MainMenu",
         {"UI/Menu/Row/Trash", "esc"},
         "MainMenu",
         "UI/Menu/Row/Trash",
         "UI/DeletePrompt"},
        {"menu: the daily reward is skipped", RewardDue, "MainMenu", {"UI/Menu/Play", "esc"}, "PreLevel"},
        {"pre-level: back to the menu", pastTheDisclaimer, "PreLevel", {"esc"}, "MainMenu"},
        {"pre-level: the menu button", pastTheDisclaimer, "PreLevel", {"UI/MenuButton"}, "MainMenu"},
        {"play: nothing paid, so it quits through the router", pastTheDisclaimer, "Play", {"esc"}, "PreLevel"},
        {"play: after a paid throw it asks first", withMoney, "Play", {"paid throw", "esc"}, "Play", "UI/QuitPrompt"},
        {"play: Esc on the question stays",
         withMoney,
         "Play",
         {"paid throw", "esc", "esc"},
         "Play",
         "UI/QuitButton",
         "UI/QuitPrompt"},
        {"play: the capacity prompt closes",
         pastTheDisclaimer,
         "Play",
         {"UI/CapacityUpgrade", "esc"},
         "Play",
         nullptr,
         "UI/CapacityPromptNoDiscount"},
        {"play: the oven run is not left",
         pastTheDisclaimer,
         "Play",
         {"UI/StartButton", "esc"},
         "Play",
         nullptr,
         "UI/QuitPrompt"},
        {"intro: skipped", pastTheDisclaimer, "CutsceneIntro-en-us", {"esc"}, "PreLevel"},
        {"a story cutscene: skipped", pastTheDisclaimer, "Cutscene3-en-us", {"esc"}, "PreLevel"},
        {"disclaimer: back to the menu",
         [] { GameProgress::SetIntroCutscenePlayed(true); },
         "Disclaimer",
         {"esc"},
         "MainMenu"},
        {"end of the game: on to the menu", afterAnEnding, "EndOfGameDeleteMessage", {"esc"}, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order is fixed: a new session empties the save, then the case writes its progress,
        // then the scene starts and reads it.
        NewSession();
        c.save();
        Start(c.scene);
        for (const char* step : c.steps) {
            if (std::string_view(step) == "esc") {
                session_->Input().PressKey("Escape");
                // Forty frames, two thirds of a second, leave time for a panel to close or another
                // scene to load.
                Frames(40);
            } else if (std::string_view(step) == "paid throw") {
                auto* gameMaster = Find("GameMaster")->GetComponent<game::GameMaster>();
                // ThrowerCanThrow is more than a question, because it also takes the payment.
                // Three calls use up the free throws and the fourth costs money, which the check
                // below the loop confirms.
                for (int throwing = 0; throwing < 4; ++throwing) EXPECT_TRUE(gameMaster->ThrowerCanThrow());
                EXPECT_LT(GameProgress::GetMoney(), 50.0f);
            } else {
                Press(step);
                Frames(30);
            }
        }
        EXPECT_EQ(Scene(), c.sceneAfter);
        if (c.shown != nullptr) {
            EXPECT_TRUE(Shown(c.shown)) << c.shown;
        }
        if (c.hidden != nullptr) {
            EXPECT_FALSE(Shown(c.hidden)) << c.hidden;
        }
        EXPECT_EQ(session_->World().QuitRequested(), c.quits);
    }
}

TEST_F(ShippedFlowScenes, EscUnderAFullScreenAdLeavesTheSceneBelowAlone) {
    RewardDue();
    Start("MainMenu");
    Press("UI/Menu/Play");
    Press("UI/DailyRewards/Box/Choice/Claim");
    // Waits up to ten seconds of game time for the ad to cover the screen, so that Esc arrives
    // while it is showing.
    for (int frame = 0; frame < 600 && !session_->AdNetwork().FullScreenAdShowing(); ++frame) Frames(1);
    ASSERT_TRUE(session_->AdNetwork().FullScreenAdShowing());
    ASSERT_TRUE(Shown("UI/DailyRewards/Box/Waiting")) << "Esc on the scene would cancel the claim";

    session_->Input().PressKey("Escape");
    Frames(2);
    // Had Esc reached the scene, the claim would have been cancelled and the choice would be back.
    // The reward is then still paid in full, 1,234 plus 20.
    EXPECT_TRUE(Shown("UI/DailyRewards/Box/Waiting"));
    EXPECT_FALSE(Shown("UI/DailyRewards/Box/Choice"));
    for (int frame = 0; frame < 1200 && !Shown("UI/DailyRewards/Box/Claimed"); ++frame) Frames(1);
    EXPECT_TRUE(Shown("UI/DailyRewards/Box/Claimed"));
    EXPECT_EQ(GameProgress::GetMoney(), 1254.0f);
}

TEST_F(ShippedFlowScenes, ATapMadeAsTheDisclaimerAppearsDoesNotAgreeForThePlayer) {
    GameProgress::SetIntroCutscenePlayed(true);
    Start("CutsceneIntro-en-us");
    // The player taps through the intro's lines where the disclaimer's Agree will be, quickly, each
    // press and release between two frames.
    const engine::Vector3 agree{540.0f, 260.0f, 0.0f};
    // Runs for at most 7200 frames, two minutes of game time, and taps three times a second. The
    // loop ends on the very frame the disclaimer becomes the current scene, which is the moment
    // under test.
    for (int frame = 0; frame < 60 * 120 && Scene() != "Disclaimer"; ++frame) {
        if (frame % 20 == 0) {
            session_->Input().PressPointer(agree);
            session_->Input().ReleasePointer(agree);
        }
        Frames(1);
    }
    ASSERT_EQ(Scene(), "Disclaimer");
    // A true result carries a reason why a click would not count yet. The function needs no
    // namespace prefix because it is found through the type of the session.
    ASSERT_TRUE(WhyNotClickable(*session_, *Find("UI/Agree"), "Agree")) << "the scene has only just come";
    session_->Input().PressPointer(agree);  // the tap the player made on the intro's last picture
    session_->Input().ReleasePointer(agree);
    // These frames give a carried-over tap the chance to do harm before the check, and they bring
    // the disclaimer on screen for the real press.
    Frames(3);
    EXPECT_FALSE(GameProgress::DisclaimerShown()) << "the tap carried over and agreed";

    Press("UI/Agree");
    EXPECT_TRUE(GameProgress::DisclaimerShown()) << "a tap once the disclaimer is on screen agrees";
}

}  // namespace

namespace {

/// A shipped scene with one scene name in it misspelled: leaving it must land on the router.
struct MisspelledScene {
    const char* what;
    const char* scene;
    std::function<void(engine::World&)> leave;  ///< sets the bad name and sets off the load
};

void PrintTo(const MisspelledScene& c, std::ostream* out) { *out << c.what; }

// The fixture already derives from testing::Test, so the parameter comes in through the plain
// interface; TestWithParam would add a second Test base.
class MisspelledSceneName : public ShippedFlowScenes, public ::testing::WithParamInterface<MisspelledScene> {};

TEST_P(MisspelledSceneName, LeadsToTheRouterWithOneLogLine) {
    Start(GetParam().scene);
    // Capturing begins after the scene has started, so the text holds only what leaving it prints.
    testing::internal::CaptureStdout();
    GetParam().leave(session_->World());
    Frames(30);
    // Ends the capture as well as returning the text, so it comes before the checks that may print
    // failures.
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Scene \"Nowhere\" was not loaded: no scene \"Nowhere\""), std::string::npos) << log;
    EXPECT_NE(log.find("; \"NextSceneManager\" came instead"), std::string::npos) << log;
    // The save is empty, so the router's own choice for a new player shows that it really ran.
    EXPECT_EQ(Scene(), "CutsceneIntro-en-us") << "the router sends a new player to the intro";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MisspelledSceneName,
    ::testing::Values(MisspelledScene{"skip target", "Cutscene0-en-us",
                                      [](engine::World& world) {
                                          // The name is changed on the live component, so the
                                          // scene itself loads correctly and only the way out is
                                          // wrong. Skip then sets off the load.
                                          world.ForEachLive<game::SkipCutscene>([](game::SkipCutscene& skip) {
                                              skip.targetScene = "Nowhere";
                                              skip.Skip();
                                          });
                                      }},
                      MisspelledScene{"flowchart load", "PreLevel", [](engine::World& world) {
                                          // The block that loads the play scene, told where to go by a bad name.
                                          const auto& type =
                                              engine::Registry::Global().Register<flowchart::LoadSceneCommand>();
                                          // The cast holds because the list is asked for by this
                                          // command's own registered type. The scene must contain
                                          // at least one such command for front() to be valid.
                                          auto& load = static_cast<flowchart::LoadSceneCommand&>(
                                              *world.ComponentsOfType(type).front());
                                          load.scene = "Nowhere";
                                          world.ForEachLive<flowchart::Flowchart>([&](flowchart::Flowchart& chart) {
                                              // The block answers to a message with the same name
                                              // as its object, so sending that name runs the
                                              // altered command.
                                              chart.SendMessage(load.Object().Name());
                                          });
                                      }}));

}  // namespace
