#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace ui {

class Canvas;
class Graphic;

struct ScreenSize {
    float width = 1080.0f;
    float height = 1920.0f;
};

/// A rectangle in screen pixels, x to the right and y upwards.
struct Rect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;

    float Width() const { return xMax - xMin; }
    float Height() const { return yMax - yMin; }
    /// Edges included.
    bool Contains(engine::Vector3 point) const;
    friend constexpr bool operator==(Rect, Rect) = default;
};

/// A graphic and where it is on the screen.
struct PlacedGraphic {
    Graphic* graphic = nullptr;
    Rect rect;
};

/// The object's rectangle on the screen, through its parents up to the nearest canvas; an object
/// outside any canvas gets an empty rectangle at the origin.
Rect ScreenRect(const engine::GameObject& object, ScreenSize screen);

/// The inverse of the layout for a widget anchored at one point of its parent: the centre offset, in
/// canvas units from that anchor, that puts the widget's centre on the screen point.
engine::Vector3 AnchorOffsetAt(const engine::GameObject& widget, engine::Vector3 screenPoint, ScreenSize screen);

/// Every enabled graphic on an active object under an active canvas, in drawing order: canvases by
/// sorting order (ties in scene order), each canvas's tree depth first, later ones on top. A canvas
/// inside another canvas is drawn as a canvas of its own.
std::vector<PlacedGraphic> GraphicsInDrawOrder(const engine::World& world, ScreenSize screen);

}  // namespace ui
