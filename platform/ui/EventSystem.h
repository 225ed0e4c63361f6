#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"
#include "platform/ui/Layout.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace ui {

class Graphic;
class Selectable;

/// One graphic under a raycast position.
struct RaycastResult {
    engine::GameObject* object = nullptr;
    Graphic* graphic = nullptr;
};

/// Turns the input system's pointer into clicks on the user interface and answers whether the
/// pointer is over it; components find it with World::FindSystem. Without an input system in the
/// world it sees no pointer and a default screen.
class EventSystem final : public engine::WorldSystem {
public:
    /// Lays out and raycasts the user interface of this world; add it to the world as a system.
    explicit EventSystem(const engine::World& world) : world_(&world) {}

    /// Every raycast-target graphic containing the position (screen pixels), topmost first.
    std::vector<RaycastResult> RaycastAll(engine::Vector3 position) const;
    /// The pointer is over at least one raycast-target graphic, or this frame's press or release was
    /// when the event system took it, before any click changed what the screen shows.
    bool IsPointerOverGameObject() const;
    /// This frame's press or release landed on the interface, as it was before any click changed it.
    bool PointerEventOverInterface() const { return pointerEventOverInterface_; }
    /// The screen the user interface is laid out on this frame.
    ScreenSize Screen() const;

    /// Before the frame's hooks: a pointer press marks the selectable under it; the release clicks it
    /// if it is still the one under the pointer and accepts clicks. Clicks run their events here.
    void BeginFrame(engine::World& world) override;
    /// Forgets where this frame's press or release landed.
    void EndFrame(engine::World& world) override;

private:
    /// The selectable the topmost of the hits goes to, or null.
    static Selectable* SelectableHit(const std::vector<RaycastResult>& hits);

    const engine::World* world_;
    engine::Ref<Selectable> pressed_;
    bool pointerEventOverInterface_ = false;
};

}  // namespace ui
