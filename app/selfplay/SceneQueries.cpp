#include "app/selfplay/SceneQueries.h"

namespace selfplay {

const ui::Button* FindButtonFor(const engine::GameObject& within, const std::string& operation) {
    for (const ui::Button* button : within.GetComponentsInChildren<ui::Button>()) {
        for (const auto& call : button->onClick.Calls()) {
            if (call.operation != nullptr && call.operation->name == operation) {
                return button;
            }
        }
    }
    return nullptr;
}

}  // namespace selfplay
