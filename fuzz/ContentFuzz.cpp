// Feeds the input to the content loader as a scene and as a template, with every component type of
// the game known and the shipped scenes and templates at hand, then plays a few frames of whatever
// passes the content check. A scene load that then fails breaks the check's promise: it stops the run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "app/runtime/Session.h"
#include "fuzz/FuzzSupport.h"
#include "game/flow/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/MapPreferenceStore.h"
#include "platform/ui/EventSystem.h"

namespace {

constexpr std::string_view kName = "Fuzz";

/// The input as scene and template "Fuzz"; every other scene and template is a shipped one, read once.
class FuzzContent final : public content::ContentSource {
public:
    FuzzContent(const content::MemoryContentSource& shipped, std::string_view input)
        : shipped_(&shipped), input_(input) {}

    Lookup Find(content::ContentKind kind, std::string_view name) const override {
        if (name == kName) {
            return {content::ContentFile{"fuzz input", std::string(input_)}, {}};
        }
        return shipped_->Find(kind, name);
    }

private:
    const content::MemoryContentSource* shipped_;
    std::string_view input_;
};

struct ShippedContent {
    content::MemoryContentSource files;
    std::set<std::string, std::less<>> scenes;  // with the input's own
};

ShippedContent ReadShippedContent() {
    ShippedContent shipped;
    shipped.scenes.emplace(kName);
    for (const auto& [folder, kind] :
         {std::pair{"scenes", content::ContentKind::Scene}, std::pair{"templates", content::ContentKind::Template}}) {
        for (const auto& entry : std::filesystem::directory_iterator(app::ContentFolder({}) / folder)) {
            if (entry.path().extension() == ".json") {
                std::ifstream file(entry.path(), std::ios::binary);
                std::ostringstream text;
                text << file.rdbuf();
                shipped.files.Add(kind, entry.path().stem().string(), text.str());
                if (kind == content::ContentKind::Scene) shipped.scenes.insert(entry.path().stem().string());
            }
        }
    }
    return shipped;
}

/// One run's world with the engine systems the executables add, silent and seeded.
class FuzzGame {
public:
    explicit FuzzGame(content::ContentLibrary& library) : world_(std::make_unique<engine::World>(&library)) {
        world_->SetFallbackScenes({std::string(game::scenes::kRouter), std::string(game::scenes::kMainMenu)});
        world_->AddSystem(input_);
        world_->AddSystem(events_);
        world_->AddSystem(physics_);
        world_->AddSystem(audio_);
    }
    // The world goes first: its last hooks may still look its systems up.
    ~FuzzGame() { world_.reset(); }
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    engine::World& World() { return *world_; }

    void Play() {
        for (int frame = 0; frame < 6; ++frame) {
            world_->Frame(0.1f);
        }
        if (log_.Contains("was not loaded")) {
            __builtin_trap();  // the check let through a scene name that does not load
        }
    }

private:
    engine::Log log_{nullptr, true};
    engine::SeededRandom random_{1};
    fuzz::FixedClock clock_;
    engine::ScopedService<engine::Log> installedLog_{log_};
    engine::ScopedService<engine::RandomSource> installedRandom_{random_};
    engine::ScopedService<const engine::Clock> installedClock_{clock_};
    prefs::MemoryPreferenceStore preferences_;
    prefs::ScopedPreferenceStore currentPreferences_{preferences_};
    input::InputSystem input_;
    physics::PhysicsWorld physics_;
    audio::AudioSystem audio_;
    std::unique_ptr<engine::World> world_;
    ui::EventSystem events_{*world_};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ShippedContent shipped = [] {
        app::RegisterContentTypes();
        return ReadShippedContent();
    }();
    const FuzzContent files(shipped.files, std::string_view(reinterpret_cast<const char*>(data), size));
    content::ContentLibrary library(files);
    library.RequireSceneNames(shipped.scenes);
    {
        FuzzGame game(library);
        if (!game.World().LoadScene(kName)) {
            game.Play();
        }
    }
    {
        FuzzGame game(library);
        if (auto loaded = library.LoadTemplate(kName); std::holds_alternative<engine::TemplateRef>(loaded)) {
            game.World().Instantiate(*std::get<engine::TemplateRef>(loaded), {}, engine::Quaternion::Identity());
            game.Play();
        }
    }
    return 0;
}
