#include "platform/ui/Layout.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

// A laid-out rectangle and the scale its subtree is drawn at (screen pixels per canvas unit, times
// the local scales on the way down).
struct Placement {
    Rect rect;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// The object's rectangle by its own anchors and offsets inside its parent's placement.
Rect AnchoredRect(const engine::GameObject& object, const Placement& placement) {
    const auto* rectTransform = object.GetComponent<RectTransform>();
    if (rectTransform == nullptr) {
        return placement.rect;
    }
    const Rect parent = placement.rect;
    return {
        parent.xMin + rectTransform->anchorMin.x * parent.Width() + rectTransform->offsetMin.x * placement.scaleX,
        parent.yMin + rectTransform->anchorMin.y * parent.Height() + rectTransform->offsetMin.y * placement.scaleY,
        parent.xMin + rectTransform->anchorMax.x * parent.Width() + rectTransform->offsetMax.x * placement.scaleX,
        parent.yMin + rectTransform->anchorMax.y * parent.Height() + rectTransform->offsetMax.y * placement.scaleY,
    };
}

// In a row the object's x follows the active children before it, the whole row centred; widths are
// taken before local scales, so a pulsing child does not push its neighbours.
Rect PlaceInRow(const engine::GameObject& object, const HorizontalLayoutGroup& row, const Placement& placement,
                Rect rect) {
    const engine::GameObject& parent = *object.Parent();
    float total = 0.0f;
    float start = 0.0f;
    bool first = true;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const engine::GameObject& child = parent.Child(i);
        if (!child.ActiveSelf()) continue;
        if (!first) total += row.spacing * placement.scaleX;
        if (&child == &object) start = total;
        total += AnchoredRect(child, placement).Width();
        first = false;
    }
    const float xMin = (placement.rect.xMin + placement.rect.xMax - total) * 0.5f + start;
    return {xMin, rect.yMin, xMin + rect.Width(), rect.yMax};
}

// The enabled row that lays out the object's children, or null.
const HorizontalLayoutGroup* RowOf(const engine::GameObject& parent) {
    const auto* row = parent.GetComponent<HorizontalLayoutGroup>();
    return row != nullptr && row->Enabled() ? row : nullptr;
}

// Lays the object out inside its parent's placement; row is the parent's, found once for all its children.
Placement PlaceIn(const engine::GameObject& object, const HorizontalLayoutGroup* row, Placement placement) {
    Rect anchored = AnchoredRect(object, placement);
    if (row != nullptr && object.ActiveSelf()) {
        anchored = PlaceInRow(object, *row, placement, anchored);
    }
    placement.rect = anchored;
    // The local scale shrinks or grows the widget and its children about the widget's centre.
    const engine::Vector3 scale = object.GetTransform().LocalScale();
    Rect& rect = placement.rect;
    const float centerX = (rect.xMin + rect.xMax) * 0.5f;
    const float centerY = (rect.yMin + rect.yMax) * 0.5f;
    rect = {centerX + (rect.xMin - centerX) * scale.x, centerY + (rect.yMin - centerY) * scale.y,
            centerX + (rect.xMax - centerX) * scale.x, centerY + (rect.yMax - centerY) * scale.y};
    placement.scaleX *= scale.x;
    placement.scaleY *= scale.y;
    return placement;
}

// A canvas covers the screen; anything else is placed inside its parent.
Placement Place(const engine::GameObject& object, ScreenSize screen) {
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        const float scale = canvas->ScaleFactor(screen.width, screen.height);
        return {{0.0f, 0.0f, screen.width, screen.height}, scale, scale};
    }
    if (object.Parent() == nullptr) {
        return {};
    }
    return PlaceIn(object, RowOf(*object.Parent()), Place(*object.Parent(), screen));
}

void CollectGraphics(const engine::GameObject& object, const Placement& placement, std::vector<PlacedGraphic>& out) {
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic != nullptr && graphic->IsActiveAndEnabled()) {
            out.push_back({graphic, placement.rect});
        }
    }
    if (object.ChildCount() == 0) return;
    const HorizontalLayoutGroup* row = RowOf(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const engine::GameObject& child = object.Child(i);
        if (!child.ActiveInHierarchy() || child.GetComponent<Canvas>() != nullptr) {
            continue;  // nested canvases are drawn on their own
        }
        CollectGraphics(child, PlaceIn(child, row, placement), out);
    }
}

// Sibling indices from the world's root down to the object: comparing them gives tree order.
std::vector<std::size_t> TreePosition(const engine::World& world, const engine::Component& component) {
    std::vector<std::size_t> position;
    const engine::GameObject* object = &component.Object();
    for (; object->Parent() != nullptr; object = object->Parent()) {
        const engine::GameObject& parent = *object->Parent();
        std::size_t index = 0;
        while (&parent.Child(index) != object) ++index;
        position.push_back(index);
    }
    std::size_t root = 0;
    while (&world.Root(root) != object) ++root;
    position.push_back(root);
    std::reverse(position.begin(), position.end());
    return position;
}

}  // namespace

bool Rect::Contains(engine::Vector3 point) const {
    // A mirrored rectangle has its minimum above its maximum, so the edges are put in order before
    // comparing.
    return point.x >= std::min(xMin, xMax) && point.x <= std::max(xMin, xMax) && point.y >= std::min(yMin, yMax) &&
           point.y <= std::max(yMin, yMax);
}

Rect ScreenRect(const engine::GameObject& object, ScreenSize screen) { return Place(object, screen).rect; }

engine::Vector3 AnchorOffsetAt(const engine::GameObject& widget, engine::Vector3 screenPoint, ScreenSize screen) {
    const Placement parent = widget.Parent() != nullptr ? Place(*widget.Parent(), screen) : Placement{};
    engine::Vector3 anchor{};
    if (const auto* rectTransform = widget.GetComponent<RectTransform>()) {
        anchor = rectTransform->anchorMin;
    }
    const float anchorX = parent.rect.xMin + anchor.x * parent.rect.Width();
    const float anchorY = parent.rect.yMin + anchor.y * parent.rect.Height();
    return {(screenPoint.x - anchorX) / parent.scaleX, (screenPoint.y - anchorY) / parent.scaleY, 0.0f};
}

std::vector<PlacedGraphic> GraphicsInDrawOrder(const engine::World& world, ScreenSize screen) {
    // Asked every frame while throwing: the world's canvases by type, not a walk of every coin, with
    // ties in sorting order broken by tree order as the walk found them.
    std::vector<std::pair<const Canvas*, std::vector<std::size_t>>> canvases;
    world.ForEachLive<Canvas>(
        [&](const Canvas& canvas) { canvases.emplace_back(&canvas, TreePosition(world, canvas)); });
    std::sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
        return a.second < b.second;
    });

    std::vector<PlacedGraphic> graphics;
    for (const auto& entry : canvases) {
        CollectGraphics(entry.first->Object(), Place(entry.first->Object(), screen), graphics);
    }
    return graphics;
}

}  // namespace ui
