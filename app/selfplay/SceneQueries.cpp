/*
 * Finds buttons by what their click runs instead of by name or position. FindButtonInScene passes
 * the roots in order to FindButtonFor, which returns the first button with a matching call.
 */
#include "app/selfplay/SceneQueries.h"

#include <variant>

#include "platform/engine/Registry.h"

namespace selfplay {

const ui::Button* FindButtonFor(const engine::GameObject& within, const std::string& operation,
                                std::string_view message) {
    for (const ui::Button* button : within.GetComponentsInChildren<ui::Button>()) {
        for (const auto& call : button->onClick.Calls()) {
            // Null when the call carries something other than a string; such a call matches only
            // if no message is asked for.
            const auto* argument = std::get_if<std::string>(&call.argument);
            if (call.operation != nullptr && call.operation->name == operation &&
                (message.empty() || (argument != nullptr && *argument == message))) {
                return button;
            }
        }
    }
    return nullptr;
}

const ui::Button* FindButtonInScene(const engine::World& world, const std::string& operation,
                                    std::string_view message) {
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        if (const ui::Button* button = FindButtonFor(world.Root(i), operation, message)) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace selfplay
