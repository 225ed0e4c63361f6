#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace selfplay {

/// The shown button under within whose click runs the operation, or null. With a message, the call
/// must pass it (a flowchart's SendMessage).
const ui::Button* FindButtonFor(const engine::GameObject& within, const std::string& operation,
                                std::string_view message = {});

/// The same, looked for under every root of the scene.
const ui::Button* FindButtonInScene(const engine::World& world, const std::string& operation,
                                    std::string_view message = {});

/// The panel is set and shown.
inline bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->ActiveInHierarchy(); }

/// The first component of type T in the scene, in tree order, or null.
template <class T>
T* FindInScene(const engine::World& world) {
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        if (auto* found = world.Root(i).GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace selfplay
