/*
 * Checks the sound of the shipped content in two ways. One fixture builds templates and scenes
 * without starting them, walks their object trees and gathers wiring faults as text, so that a
 * single run names them together. The other runs scenes frame by frame in one session whose mixer
 * only records the voices it is handed, and the tests compare those volumes and the player's play
 * count. A change shows in the recording only once another frame has run, so the helpers run
 * frames after loading a scene or clicking a switch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Session.h"
#include "game/audio/SingletonBGMPlayer.h"
#include "game/audio/SoundSettingsApplier.h"
#include "game/audio/SoundSettingsBroadcaster.h"
#include "game/audio/SoundSettingsToggleButton.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/SoundSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "tests/support/TempFolder.h"

namespace {

using game::GameProgress;

// Gives file names without their extension, "Play" for "Play.json", which is the form LoadTemplate
// and BuildScene are called with. Subfolders are not entered, the order is whatever the file
// system yields, and a folder that cannot be opened throws.
std::vector<std::string> NamesIn(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    }
    return names;
}

// The shipped scenes and templates, built but never started.
class ShippedSound : public ::testing::Test {
protected:
    ShippedSound() {
        app::SessionSettings settings;
        settings.prefsFile = (folder_.Path() / "preferences.txt").string();
        settings.quiet = true;
        session_.reset();  // its services go before the next session installs its own
        session_ = std::make_unique<app::Session>(settings, nullptr);
    }

    // Every problem with the sound of one object tree, each naming the object.
    std::vector<std::string> Problems(const std::string& file, const engine::GameObject& root) {
        std::vector<std::string> problems;
        auto problem = [&](const engine::GameObject& object, const std::string& what) {
            problems.push_back(file + ": \"" + object.Path() + "\" " + what);
        };
        for (const audio::AudioSource* source : root.GetComponentsInChildren<audio::AudioSource>(true)) {
            const engine::GameObject& object = source->Object();
            const auto* applier = object.GetComponent<game::SoundSettingsApplier>();
            // The applier must sit on the same object as the source and have at least one of its
            // flags set. Testing for null first lets the next branch read the flags freely. That
            // branch wants isBGM alone for a "music-" clip, so an applier with both flags set
            // passes here and is reported there.
            if (applier == nullptr || !(applier->isSFX || applier->isBGM)) {
                problem(object, "has an audio source that no switch reaches");
            } else if (source->clip.starts_with("music-") && (applier->isSFX || !applier->isBGM)) {
                problem(object, "plays music that does not follow the music switch");
            }
            // Separate from the chain above, so one source can be reported for its wiring and for
            // its clip. A source without a clip is accepted.
            if (!source->clip.empty() && session_->Audio().Clips().Find(source->clip) == nullptr) {
                problem(object, "names a clip that is not in content/sounds: " + source->clip);
            }
        }
        // Players get a check of their own because their clips are listed in audioClips, where the
        // "music-" test on the source's clip does not see them.
        for (const game::SingletonBGMPlayer* player : root.GetComponentsInChildren<game::SingletonBGMPlayer>(true)) {
            const auto* applier = player->Object().GetComponent<game::SoundSettingsApplier>();
            if (applier == nullptr || applier->isSFX || !applier->isBGM) {
                problem(player->Object(),
                        "holds the music player without an applier that follows the music switch only");
            }
            for (const std::string& clip : player->audioClips) {
                if (session_->Audio().Clips().Find(clip) == nullptr) {
                    problem(player->Object(), "plays a clip that is not in content/sounds: " + clip);
                }
            }
        }
        return problems;
    }

    // True as soon as one root satisfies the predicate, and false for a scene without roots. The
    // predicate sees roots only, so it must search the children itself if they matter.
    bool Has(const std::vector<std::unique_ptr<engine::GameObject>>& roots, auto predicate) {
        for (const auto& root : roots) {
            if (predicate(*root)) return true;
        }
        return false;
    }

    // Declared before the session and therefore destroyed after it, so the folder with the
    // preferences file outlasts the session using it.
    testing_support::TempFolder folder_;
    std::unique_ptr<app::Session> session_;
};

TEST_F(ShippedSound, EverySourceFollowsASwitchAndEveryScenesSwitchesReachItsAppliers) {
    const std::filesystem::path content = app::ContentFolder("");
    std::vector<std::string> problems;
    for (const std::string& name : NamesIn(content / "templates", ".json")) {
        auto loaded = session_->Library().LoadTemplate(name);
        // LoadTemplate returns a variant, and std::get below would throw if it held anything but a
        // template. A failed load therefore ends the test here.
        ASSERT_TRUE(std::holds_alternative<engine::TemplateRef>(loaded)) << name;
        const auto found = Problems("templates/" + name, std::get<engine::TemplateRef>(loaded)->Root());
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const std::string& name : NamesIn(content / "scenes", ".json")) {
        // Declared inside the loop, so the objects of one scene are released before the next scene
        // is built.
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        ASSERT_EQ(session_->Library().BuildScene(name, roots), std::nullopt) << name;
        for (const auto& root : roots) {
            const auto found = Problems("scenes/" + name, *root);
            problems.insert(problems.end(), found.begin(), found.end());
        }
        // An applier or a toggle button anywhere in the scene's trees is enough to need a
        // broadcaster. Templates are not asked this, since the rule is about the roots of a scene.
        const bool needsBroadcaster = Has(roots, [](const engine::GameObject& root) {
            return !root.GetComponentsInChildren<game::SoundSettingsApplier>(true).empty() ||
                   !root.GetComponentsInChildren<game::SoundSettingsToggleButton>(true).empty();
        });
        // The tag and the component must be on the same root object; a broadcaster further down a
        // tree does not count.
        const bool hasBroadcaster = Has(roots, [](const engine::GameObject& root) {
            return root.Tag() == game::SoundSettingsBroadcaster::kTag &&
                   root.GetComponent<game::SoundSettingsBroadcaster>();
        });
        if (needsBroadcaster && !hasBroadcaster) {
            problems.push_back("scenes/" + name + ": has appliers or switches but no broadcaster tagged \"" +
                               std::string(game::SoundSettingsBroadcaster::kTag) + "\" at its root");
        }
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

// What the sound card would be asked to play after the last frame: volume by clip.
class HeardMixer final : public audio::AudioMixer {
public:
    void Mix(std::span<const audio::Voice> voices) override {
        // Clearing first keeps only the latest call. A clip without a voice then has no entry,
        // while one handed over at volume 0 has an entry of 0, which lets the tests tell stopped
        // from muted. If two voices share a clip, the later one's volume stands.
        heard.clear();
        for (const audio::Voice& voice : voices) heard[std::string(voice.clip)] = voice.volume;
    }
    std::map<std::string, float> heard;
};

// The shipped scenes one after another, as a player goes through them, heard through the mixer.
class ShippedMusic : public ::testing::Test {
protected:
    ShippedMusic() {
        app::SessionSettings settings;
        // The preferences live in the fixture's own folder, so switches flipped by one test do not
        // carry over into the next.
        settings.prefsFile = (folder_.Path() / "preferences.txt").string();
        settings.seed = 5;
        settings.quiet = true;
        session_.reset();  // its services go before the next session installs its own
        session_ = std::make_unique<app::Session>(settings, &mixer_);
    }

    // The first visit starts the session and later ones load into the same running world, which is
    // what lets the music player survive from scene to scene. The ten frames also give the router
    // time to move on, so after visiting "NextSceneManager" the current scene is a different one.
    void Visit(const std::string& scene) {
        if (started_) {
            ASSERT_EQ(session_->World().LoadScene(scene), std::nullopt) << scene;
        } else {
            ASSERT_EQ(session_->Start(scene), std::nullopt) << scene;
            started_ = true;
        }
        Frames(10);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) session_->World().Frame(1.0f / 60.0f);
    }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = session_->World().Find(path);
        EXPECT_NE(found, nullptr) << path;
        // A reference has to be returned even when the lookup fails, and ASSERT cannot be used in
        // a function that returns a value. The failure is recorded above and this empty object
        // stands in.
        static engine::GameObject missing;
        return found != nullptr ? *found : missing;
    }
    // Shows the menu's settings and clicks one of its switches as the player would.
    void Switch(const char* name) {
        Find("UI/SettingsPanel").SetActive(true);
        Frames(1);
        Find(std::string("UI/SettingsPanel/Box/") + name).GetComponent<ui::Button>()->Click();
        // This frame hands the mixer new voices, so Heard() reflects the click.
        Frames(1);
    }
    bool ShowsOn(const char* name) {
        const std::string knobs = std::string("UI/SettingsPanel/Box/") + name + "/Switch/";
        // On means exactly Knob active and OffKnob inactive; both or neither active reads as off.
        return Find(knobs + "Knob").ActiveSelf() && !Find(knobs + "OffKnob").ActiveSelf();
    }
    // Needs a living player with an audio source on the same object, so a scene that provides one
    // must have been visited first.
    audio::AudioSource& PlayerSource() {
        return *game::SingletonBGMPlayer::GetInstance()->Object().GetComponent<audio::AudioSource>();
    }
    // Counts across the roots of the whole world, so a player carried over and a copy brought by
    // the new scene would give 2.
    int Players() {
        int players = 0;
        engine::World& world = session_->World();
        for (std::size_t i = 0; i < world.RootCount(); ++i) {
            players += static_cast<int>(world.Root(i).GetComponentsInChildren<game::SingletonBGMPlayer>(true).size());
        }
        return players;
    }
    // Returns a copy on purpose of the callers: Heard()["x"] inserts a missing clip at 0 into the
    // temporary map only, and a later count("x") still finds nothing.
    std::map<std::string, float> Heard() const { return mixer_.heard; }

    // The session holds a pointer to the mixer, so the mixer is declared first and destroyed last.
    HeardMixer mixer_;
    testing_support::TempFolder folder_;
    std::unique_ptr<app::Session> session_;
    bool started_ = false;
};

TEST_F(ShippedMusic, TheMenuMusicPlaysOnFromSceneToSceneAndGivesWayToScenesWithMusicOfTheirOwn) {
    Visit("MainMenu");
    ASSERT_NE(game::SingletonBGMPlayer::GetInstance(), nullptr);
    EXPECT_GT(Heard()["music-menu"], 0.0f);
    const std::uint64_t menuPlay = PlayerSource().PlayCount();

    // Past the intro and the disclaimer, the router leads to the pre-level scene, which carries a
    // copy of the player: the first one plays on.
    GameProgress::SetIntroCutscenePlayed(true);
    game::EnergyManager::InitializeEnergy();
    GameProgress::SetDisclaimerShown(true);
    Visit("NextSceneManager");
    ASSERT_EQ(session_->World().SceneName(), "PreLevel");
    EXPECT_EQ(Players(), 1);
    EXPECT_EQ(PlayerSource().PlayCount(), menuPlay) << "the menu music went on without a restart";
    EXPECT_GT(Heard()["music-menu"], 0.0f);

    // The play scene and the story have music of their own.
    Visit("Play");
    // Asks for the absence of the clip and not for volume 0, because the menu music must have
    // stopped and not merely be muted.
    EXPECT_EQ(Heard().count("music-menu"), 0u);
    EXPECT_GT(Heard()["music-play"], 0.0f);
    Visit("Cutscene0-en-us");
    EXPECT_EQ(Heard().count("music-play"), 0u);
    EXPECT_GT(Heard()["music-story"], 0.0f);

    Visit("MainMenu");
    EXPECT_GT(Heard()["music-menu"], 0.0f) << "the starter brought the menu music back";
    EXPECT_EQ(Players(), 1);
}

TEST_F(ShippedMusic, TheMenusSwitchesSaveAndReachTheMusicAtOnceOnEveryVisit) {
    Visit("MainMenu");
    // Twice: on the first visit the player's applier is in the menu's broadcaster, on the second
    // only the refresher reaches it.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        // Taken anew on each visit, since only the switching within that visit must leave the
        // count alone.
        const std::uint64_t plays = PlayerSource().PlayCount();
        Switch("MusicToggle");
        EXPECT_FALSE(game::SoundSettings::IsBGMOn());
        EXPECT_FALSE(ShowsOn("MusicToggle"));
        EXPECT_EQ(Heard()["music-menu"], 0.0f) << "muted at once";
        Switch("MusicToggle");
        EXPECT_TRUE(game::SoundSettings::IsBGMOn());
        EXPECT_TRUE(ShowsOn("MusicToggle"));
        EXPECT_GT(Heard()["music-menu"], 0.0f);
        EXPECT_EQ(PlayerSource().PlayCount(), plays) << "the music went on where it was";
        // Leaving and returning makes the next pass a later visit to the menu. The music is on
        // again by now, so both passes begin alike, and the checks after the loop also start in
        // the menu.
        Visit("PreLevel");
        Visit("MainMenu");
    }

    // Switched off in the menu, the music of later scenes starts muted, and the sounds too.
    Switch("MusicToggle");
    Switch("SoundToggle");
    EXPECT_FALSE(ShowsOn("SoundToggle"));
    Visit("Play");
    EXPECT_EQ(Heard()["music-play"], 0.0f);
    // The source is played directly, so the sound switch is tested without a throw.
    Find("Oven/Sounds").GetComponent<audio::AudioSource>()->Play();
    Frames(1);
    EXPECT_EQ(Heard()["impact"], 0.0f);
}

TEST_F(ShippedMusic, EachEndingClosesOnItsStingInPlaceOfTheStoryMusic) {
    struct Case {
        const char* scene;
        const char* sting;
    };
    for (const Case& c : {Case{"Cutscene7-good-en-us", "sting-good"}, Case{"Cutscene7-bad-en-us", "sting-bad"}}) {
        SCOPED_TRACE(c.scene);
        Visit(c.scene);
        EXPECT_GT(Heard()["music-story"], 0.0f);
        // The cutscenes last about half a minute.
        for (int frame = 0; frame < 60 * 60 && Heard().count(c.sting) == 0 && session_->World().SceneName() == c.scene;
             ++frame) {
            // At most 60 * 60 = 3600 frames of 1/60 s run, one minute of game time. The loop stops
            // on the first frame that has the sting, so the checks below look at that very frame:
            // the story music must already be gone. If the scene leaves or time runs out first,
            // the sting reads as 0 and the check fails.
            Frames(1);
        }
        EXPECT_GT(Heard()[c.sting], 0.0f);
        EXPECT_EQ(Heard().count("music-story"), 0u);
    }
}

}  // namespace
