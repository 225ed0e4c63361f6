#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/runtime/ContentLocation.h"
#include "app/runtime/WavFile.h"
#include "game/flow/SceneNames.h"
#include "platform/ads/AdNetworkClock.h"
#include "platform/ads/AdPolicy.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "platform/ads/Sdk.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/FrameSaves.h"
#include "platform/ui/EventSystem.h"

namespace app {

/// The main menu, where both executables start unless told another scene.
inline constexpr std::string_view kStartScene = game::scenes::kMainMenu;

/// What both executables take from the command line to start a game.
struct SessionSettings {
    std::string contentDir;  ///< empty: $MICROWAVE_CONTENT_DIR, else beside the executable
    std::string prefsFile;   ///< empty: the usual place (see prefs::PreferencesFile)
    std::optional<std::uint32_t> seed;
    ads::AdPolicy adPolicy;  ///< how the offline ad network answers
    bool quiet = false;      ///< the debug log is not echoed, for runs that print figures of their own
};

/// Where the ad network remembers the player's consent answer: its own file beside the preferences.
std::filesystem::path AdConsentFileFor(const std::filesystem::path& preferencesFile);
/// Removes every file of the saved game kept in preferencesFile (a throw-away game's).
void RemoveSavedGame(const std::filesystem::path& preferencesFile);

/// Makes every component type that shipped content may name known to the loader.
void RegisterContentTypes();

/// One running game: services, saved preferences, the offline ad network as the process's SDK,
/// content, the world and its engine systems (input, the user interface's events, physics, audio).
/// The clips are the sound files of the content folder.
class Session {
public:
    /// mixer may be null for silence. first and last, if given, are systems placed before and after
    /// the engine's own, e.g. to time them. All three must outlive the session.
    Session(const SessionSettings& settings, audio::AudioMixer* mixer, engine::WorldSystem* first = nullptr,
            engine::WorldSystem* last = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Reads the ad settings and the house ads, and loads the first scene; returns a message saying what is wrong.
    engine::Problem Start(std::string_view scene);

    content::ContentLibrary& Library() { return library_; }
    engine::Log& DebugLog() { return log_; }
    engine::World& World() { return *world_; }
    input::InputSystem& Input() { return input_; }
    ui::EventSystem& Events() { return *events_; }
    audio::AudioSystem& Audio() { return audio_; }
    /// The decoded sound files, for a mixer that plays them.
    const SoundFolder& Sounds() const { return sounds_; }
    ads::OfflineAdNetwork& AdNetwork() { return adNetwork_; }
    const std::filesystem::path& PreferencesFile() const { return preferences_.File(); }
    const prefs::FilePreferenceStore& Preferences() const { return preferences_; }
    /// The first problem with the saved game (it cannot be read, or a save failed), for the player;
    /// given once a session, however often saves fail after (each failure is in the log).
    std::optional<std::string> TakeNotice() { return std::exchange(notice_, std::nullopt); }

private:
    std::filesystem::path folder_;
    engine::Log log_;
    engine::SeededRandom random_;
    engine::ScopedService<engine::Log> installedLog_;
    engine::ScopedService<engine::RandomSource> installedRandom_;
    std::optional<std::string> notice_;
    bool noticeGiven_ = false;
    prefs::FilePreferenceStore preferences_;
    prefs::ScopedPreferenceStore currentPreferences_;
    prefs::FrameSaves frameSaves_;
    ads::OfflineAdNetwork adNetwork_;
    ads::ScopedSdk installedSdk_;
    ads::AdNetworkClock adClock_;
    content::DirectoryContentSource files_;
    content::ContentLibrary library_;
    input::InputSystem input_;
    physics::PhysicsWorld physics_;
    audio::AudioSystem audio_;
    SoundFolder sounds_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<ui::EventSystem> events_;
};

}  // namespace app
