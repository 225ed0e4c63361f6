#include "app/runtime/Session.h"

#include <random>
#include <variant>

#include "app/demo/DemoTypes.h"
#include "game/ads/AdmobStatic.h"
#include "game/ads/AdsTypes.h"
#include "game/audio/SoundTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/energy/EnergyTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/StoreLinks.h"
#include "game/play/PlayTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "game/text/Language.h"
#include "game/text/TextTranslationLoader.h"
#include "platform/audio/AudioTypes.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/WidgetCommands.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/prefs/PreferencesLocation.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace app {

// Appends to the whole file name and keeps its extension: "save.json" gives
// "save.json.ad-consent".
std::filesystem::path AdConsentFileFor(const std::filesystem::path& preferencesFile) {
    return preferencesFile.string() + ".ad-consent";
}

void RemoveSavedGame(const std::filesystem::path& preferencesFile) {
    prefs::FilePreferenceStore::RemoveFiles(preferencesFile);
    // With an error code, remove does not throw, so a consent file that was never written is no
    // problem.
    std::error_code ignored;
    std::filesystem::remove(AdConsentFileFor(preferencesFile), ignored);
}

// Has to run before a scene is loaded. The Session constructor calls it, so a process that builds
// several sessions runs it several times.
void RegisterContentTypes() {
    demo::RegisterDemoTypes();
    game::RegisterAdsTypes();
    game::RegisterSoundTypes();
    game::RegisterEffectsTypes();
    game::RegisterEnergyTypes();
    game::RegisterFlowTypes();
    game::RegisterPlayTypes();
    game::RegisterRewardsTypes();
    game::RegisterTextTypes();
    ui::RegisterUiTypes();
    audio::RegisterAudioTypes();
    render::RegisterRenderTypes();
    physics::RegisterPhysicsTypes();
    flowchart::RegisterFlowchartTypes();
    // Flowchart lines given by text-table index read the game's table.
    flowchart::SetTextLookup(&game::Language::GetString);
}

namespace {

/// Where the preferences live, said in the log when the player would not look there.
std::filesystem::path PreferencesFileFor(std::string_view fromCommandLine, engine::Log& log) {
    prefs::PreferencesLocation location = prefs::LocatePreferences(fromCommandLine);
    if (location.note) log.Write("Preferences: " + *location.note);
    return location.file;
}

}  // namespace

Session::Session(const SessionSettings& settings, audio::AudioMixer* mixer, engine::WorldSystem* first,
                 engine::WorldSystem* last)
    : folder_(ContentFolder(settings.contentDir)),
      log_(settings.quiet ? nullptr : stdout),
      random_(settings.seed.value_or(std::random_device{}())),
      installedLog_(log_),
      installedRandom_(random_),
      preferences_(PreferencesFileFor(settings.prefsFile, log_),
                   [this](const std::string& notice) {
                       if (!noticeGiven_) notice_ = notice;
                       noticeGiven_ = true;
                   }),
      currentPreferences_(preferences_),
      frameSaves_(preferences_),
      adNetwork_(settings.adPolicy, engine::Service<engine::MainThreadQueue>::Get(),
                 AdConsentFileFor(preferences_.File())),
      installedSdk_(adNetwork_),
      adClock_(adNetwork_),
      files_(folder_),
      library_(files_),
      audio_(mixer),
      sounds_(LoadSounds(folder_ / "sounds")) {
    RegisterContentTypes();
    for (const std::string& problem : sounds_.problems) {
        log_.Write("Sound skipped: " + problem);
    }
    AddClips(sounds_, audio_.Clips());
    world_ = std::make_unique<engine::World>(&library_);
    // A scene that will not load, named wrong in content or broken, never strands the player.
    world_->SetFallbackScenes({std::string(game::scenes::kRouter), std::string(game::scenes::kMainMenu)});
    events_ = std::make_unique<ui::EventSystem>(*world_);
    world_->AddSystem(frameSaves_);
    if (first != nullptr) {
        world_->AddSystem(*first);
    }
    // A full-screen ad covers the game, so neither the pointer nor the keys reach it meanwhile.
    input_.HoldInputWhile([this] { return adNetwork_.FullScreenAdShowing() || adNetwork_.FormWaitingForAnswer(); });
    // The ad network's time first, then input, so the user interface sees this frame's pointer;
    // audio last hears the whole frame.
    world_->AddSystem(adClock_);
    world_->AddSystem(input_);
    world_->AddSystem(*events_);
    world_->AddSystem(physics_);
    world_->AddSystem(audio_);
    if (last != nullptr) {
        world_->AddSystem(*last);
    }
}

// The world goes first: its last hooks may still look its systems up.
Session::~Session() { world_.reset(); }

engine::Problem Session::Start(std::string_view scene) {
    if (auto problem = game::AdmobStatic::LoadSettings(folder_ / "ads.json")) {
        return problem;
    }
    if (auto problem = game::StoreLinks::LoadSettings(folder_ / "store.json")) {
        return problem;
    }
    auto houseAds = ads::LoadHouseAds(folder_ / ads::kHouseAdsFile);
    if (auto* problem = std::get_if<std::string>(&houseAds)) {
        return *problem;
    }
    adNetwork_.ServeHouseAds(std::move(std::get<ads::HouseAds>(houseAds)));
    if (auto problem = world_->LoadScene(scene)) {
        return problem;
    }
    log_.Write("Running scene \"" + std::string(scene) + "\" from " + folder_.string());
    return std::nullopt;
}

}  // namespace app
