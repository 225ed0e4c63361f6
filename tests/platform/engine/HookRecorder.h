/*
 * Records component hooks as text so that tests can compare their exact order across objects. Each
 * hook goes through one private function that writes the entry and then runs the action a test
 * attached to that hook, if there is one. Entries from all recorders land in a single static list,
 * which TakeJournal empties between the phases of a test.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

namespace testing_support {

/// Writes "<object>.<hook>" into a shared journal for every hook it receives, and runs an optional
/// action from chosen hooks so tests can change the world mid-walk.
class HookRecorder : public engine::Component {
public:
    static constexpr std::string_view TypeName = "HookRecorder";
    static void Describe(engine::TypeBuilder<HookRecorder>& type) { type.Field("label", &HookRecorder::label); }

    // The function-local static is built on first use and is the same list in every source file
    // that includes this header.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    std::string label;
    std::function<void(HookRecorder&)> onCreate, onEnable, onFirstFrame, onPhysicsStep, onFrame, onDisable, onDestroy;

protected:
    void OnCreate() override { Record("Create", onCreate); }
    void OnEnable() override { Record("Enable", onEnable); }
    void OnFirstFrame() override { Record("FirstFrame", onFirstFrame); }
    void OnPhysicsStep() override { Record("PhysicsStep", onPhysicsStep); }
    void OnFrame() override { Record("Frame", onFrame); }
    void OnDisable() override { Record("Disable", onDisable); }
    void OnDestroy() override { Record("Destroy", onDestroy); }
    // Contact and pause hooks are journalled only; nullptr becomes an empty function, which Record
    // skips.
    void OnCollisionEnter(const engine::Collision&) override { Record("CollisionEnter", nullptr); }
    void OnAppPause(bool paused) override { Record(paused ? "Pause" : "Resume", nullptr); }

private:
    void Record(const char* hook, const std::function<void(HookRecorder&)>& action) {
        // The entry is written before the action runs, so hooks that the action triggers appear
        // after it: an onEnable that deactivates its object gives "Flicker.Enable", then
        // "Flicker.Disable".
        Journal().push_back((label.empty() ? Object().Name() : label) + "." + hook);
        if (action) {
            action(*this);
        }
    }
};

/// The journal's entries, then clears it.
inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> entries;
    // Swapping with an empty vector hands over the entries and clears the journal in one move,
    // without copying strings.
    entries.swap(HookRecorder::Journal());
    return entries;
}

}  // namespace testing_support
