// Feeds the input to the content loader as a scene and as a template, with every component type of
// the game known and the shipped templates at hand, then plays a few frames of whatever loads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/runtime/Session.h"
#include "fuzz/FuzzSupport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Services.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/MapPreferenceStore.h"
#include "platform/ui/EventSystem.h"

namespace {

constexpr std::string_view kName = "Fuzz";

/// The input as scene and template "Fuzz"; every other template is a shipped one, read once.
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

content::MemoryContentSource ReadShippedTemplates() {
    content::MemoryContentSource shipped;
    for (const auto& entry : std::filesystem::directory_iterator(app::ContentFolder({}) / "templates")) {
        if (entry.path().extension() == ".json") {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            shipped.Add(content::ContentKind::Template, entry.path().stem().string(), text.str());
        }
    }
    return shipped;
}

/// One run's world with the engine systems the executables add, silent and seeded.
class FuzzGame {
public:
    explicit FuzzGame(content::ContentLibrary& library) : world_(std::make_unique<engine::World>(&library)) {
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
    }

private:
    engine::Log log_{nullptr};
    engine::SeededRandom random_{1};
    fuzz::FixedClock clock_;
    engine::ScopedServices services_{&log_, &random_, &clock_};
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
    static const content::MemoryContentSource shipped = [] {
        app::RegisterContentTypes();
        return ReadShippedTemplates();
    }();
    const FuzzContent files(shipped, std::string_view(reinterpret_cast<const char*>(data), size));
    content::ContentLibrary library(files);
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
