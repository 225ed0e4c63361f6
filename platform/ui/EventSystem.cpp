#include "platform/ui/EventSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ui {

std::vector<RaycastResult> EventSystem::RaycastAll(engine::Vector3 position) const {
    const std::vector<PlacedGraphic> graphics = GraphicsInDrawOrder(*world_, Screen());
    std::vector<RaycastResult> hits;
    // Walked backwards because the graphic drawn last lies on top.
    for (auto placed = graphics.rbegin(); placed != graphics.rend(); ++placed) {
        if (placed->graphic->raycastTarget && placed->rect.Contains(position)) {
            hits.push_back({&placed->graphic->Object(), placed->graphic});
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
    if (PointerEventOverInterface()) return true;
    const auto* input = world_->FindSystem<input::InputSystem>();
    return input != nullptr && !RaycastAll(input->PointerPosition()).empty();
}

ScreenSize EventSystem::Screen() const {
    if (const auto* input = world_->FindSystem<input::InputSystem>()) {
        return {static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())};
    }
    return {};
}

void EventSystem::BeginFrame(engine::World&) {
    const auto* input = world_->FindSystem<input::InputSystem>();
    if (input == nullptr) {
        return;
    }
    if (!input->PointerWentDown() && !input->PointerWentUp()) {
        return;
    }
    // One raycast serves the press and the release: nothing changes between them.
    const std::vector<RaycastResult> hits = RaycastAll(input->PointerPosition());
    // A click may close the dialog it landed on; a tap on it must still count as one on the interface
    // for the rest of the frame, or the scene behind would take it too.
    pointerEventOverInterface_ = !hits.empty();
    if (input->PointerWentDown()) {
        pressed_ = SelectableHit(hits);
    }
    if (input->PointerWentUp()) {
        Selectable* released = SelectableHit(hits);
        Selectable* pressed = pressed_.Get();
        pressed_ = nullptr;
        if (released != nullptr && released == pressed) {
            released->Click();
        }
    }
}

void EventSystem::EndFrame(engine::World&) { pointerEventOverInterface_ = false; }

Selectable* EventSystem::SelectableHit(const std::vector<RaycastResult>& hits) {
    if (hits.empty()) {
        return nullptr;
    }
    // The topmost graphic takes the pointer; it goes to the nearest selectable at or above it.
    for (const engine::GameObject* object = hits.front().object; object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (auto* selectable = dynamic_cast<Selectable*>(component.get());
                selectable != nullptr && selectable->IsActiveAndEnabled() && !selectable->IsDestroyed()) {
                return selectable;
            }
        }
    }
    return nullptr;
}

}  // namespace ui
