#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Session.h"
#include "game/audio/SingletonBGMPlayer.h"
#include "game/audio/SoundSettingsApplier.h"
#include "game/audio/SoundSettingsBroadcaster.h"
#include "game/audio/SoundSettingsToggleButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/support/TempFolder.h"

namespace {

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
            if (applier == nullptr || !(applier->isSFX || applier->isBGM)) {
                problem(object, "has an audio source that no switch reaches");
            }
            if (!source->clip.empty() && session_->Audio().Clips().Find(source->clip) == nullptr) {
                problem(object, "names a clip that is not in content/sounds: " + source->clip);
            }
        }
        for (const game::SingletonBGMPlayer* player : root.GetComponentsInChildren<game::SingletonBGMPlayer>(true)) {
            const auto* applier = player->Object().GetComponent<game::SoundSettingsApplier>();
            if (applier == nullptr || applier->isSFX || !applier->isBGM) {
                problem(player->Object(), "holds the music player without an applier that follows the music switch only");
            }
            for (const std::string& clip : player->audioClips) {
                if (session_->Audio().Clips().Find(clip) == nullptr) {
                    problem(player->Object(), "plays a clip that is not in content/sounds: " + clip);
                }
            }
        }
        return problems;
    }

    bool Has(const std::vector<std::unique_ptr<engine::GameObject>>& roots, auto predicate) {
        for (const auto& root : roots) {
            if (predicate(*root)) return true;
        }
        return false;
    }

    testing_support::TempFolder folder_;
    std::unique_ptr<app::Session> session_;
};

TEST_F(ShippedSound, EverySourceFollowsASwitchAndEveryScenesSwitchesReachItsAppliers) {
    const std::filesystem::path content = app::ContentFolder("");
    std::vector<std::string> problems;
    for (const std::string& name : NamesIn(content / "templates", ".json")) {
        auto loaded = session_->Library().LoadTemplate(name);
        ASSERT_TRUE(std::holds_alternative<engine::TemplateRef>(loaded)) << name;
        const auto found = Problems("templates/" + name, std::get<engine::TemplateRef>(loaded)->Root());
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const std::string& name : NamesIn(content / "scenes", ".json")) {
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        ASSERT_EQ(session_->Library().BuildScene(name, roots), std::nullopt) << name;
        for (const auto& root : roots) {
            const auto found = Problems("scenes/" + name, *root);
            problems.insert(problems.end(), found.begin(), found.end());
        }
        const bool needsBroadcaster = Has(roots, [](const engine::GameObject& root) {
            return !root.GetComponentsInChildren<game::SoundSettingsApplier>(true).empty() ||
                   !root.GetComponentsInChildren<game::SoundSettingsToggleButton>(true).empty();
        });
        const bool hasBroadcaster = Has(roots, [](const engine::GameObject& root) {
            return root.Tag() == game::SoundSettingsBroadcaster::Tag && root.GetComponent<game::SoundSettingsBroadcaster>();
        });
        if (needsBroadcaster && !hasBroadcaster) {
            problems.push_back("scenes/" + name + ": has appliers or switches but no broadcaster tagged \"" +
                               std::string(game::SoundSettingsBroadcaster::Tag) + "\" at its root");
        }
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

}  // namespace
