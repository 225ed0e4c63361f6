#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/MapPreferenceStore.h"
#include "tests/support/ScriptedRandom.h"

namespace testing_support {

/// A clock that stands still until a test moves it.
class ManualClock final : public engine::Clock {
public:
    engine::Ticks UtcNow() const override { return utc_; }
    engine::Ticks LocalNow() const override { return utc_ + localOffset_; }

    void SetUtc(engine::Ticks utc) { utc_ = utc; }
    void Advance(engine::Ticks ticks) { utc_ += ticks; }
    void SetLocalOffset(engine::Ticks offset) { localOffset_ = offset; }

private:
    engine::Ticks utc_ = 638'000'000'000'000'000;  // a day in 2022
    engine::Ticks localOffset_ = 0;
};

/// A small world for tests: scenes and templates from JSON strings, a scripted random source, a
/// settable clock, a log whose lines the test reads and an empty in-memory preference store.
/// The log, random source, clock and store are installed for its lifetime.
class TestWorld {
public:
    TestWorld();

    engine::World& World() { return world_; }
    engine::Log& Log() { return log_; }
    ScriptedRandom& Random() { return random_; }
    ManualClock& Clock() { return clock_; }
    prefs::MemoryPreferenceStore& Prefs() { return prefs_; }

    void AddScene(std::string name, std::string json);
    void AddTemplate(std::string name, std::string json);
    /// Loads a scene now; returns the loader's message, empty on success.
    std::string LoadScene(std::string_view name);
    /// Adds and loads a scene in one go; fails the test if it does not load.
    void LoadSceneJson(std::string json);
    engine::TemplateRef Template(std::string_view name);
    content::ContentLibrary& Library() { return library_; }

    /// Runs frames of the given real length.
    void Step(int frames = 1, float frameTime = engine::FrameTime::kPhysicsStep);
    engine::GameObject& Find(std::string_view path);
    /// The component of type T on the object at path; fails the test when it has none.
    template <class T>
    T& On(std::string_view path) {
        T* found = Find(path).GetComponent<T>();
        EXPECT_NE(found, nullptr) << "no " << T::TypeName << " on \"" << path << "\"";
        return *found;
    }

private:
    engine::Log log_{nullptr, true};
    ScriptedRandom random_;
    ManualClock clock_;
    engine::ScopedService<engine::Log> installedLog_{log_};
    engine::ScopedService<engine::RandomSource> installedRandom_{random_};
    engine::ScopedService<const engine::Clock> installedClock_{clock_};
    prefs::MemoryPreferenceStore prefs_;
    prefs::ScopedPreferenceStore currentPrefs_{prefs_};
    content::MemoryContentSource files_;
    content::ContentLibrary library_{files_};
    engine::World world_{&library_};
    int inlineScenes_ = 0;
};

}  // namespace testing_support
