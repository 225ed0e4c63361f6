/*
 * Creates child objects with a rectangle and gives them an image or text. Place does the layout,
 * Fill is Place with the parent's own edges, and Label puts text on a Fill; Paint adds to an
 * object that already exists.
 */
#include "app/desktop/OverlayWidgets.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace desktop {

engine::GameObject& Place(engine::World& world, const char* name, engine::GameObject& parent, engine::Vector3 anchorMin,
                          engine::Vector3 anchorMax, engine::Vector3 offsetMin, engine::Vector3 offsetMax) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<ui::RectTransform>();
    // Anchors are fractions of the parent's rectangle and offsets are distances from those
    // anchors, so equal anchors on an axis leave the size there to the offsets.
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.offsetMin = offsetMin;
    rect.offsetMax = offsetMax;
    return object;
}

engine::GameObject& Fill(engine::World& world, const char* name, engine::GameObject& parent) {
    return Place(world, name, parent, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {}, {});
}

void Paint(engine::GameObject& object, engine::Color color) {
    auto& image = object.AddComponent<ui::Image>();
    image.color = color;
    // Lets the pointer through to whatever lies beneath.
    image.raycastTarget = false;
}

engine::GameObject& Label(engine::World& world, engine::GameObject& parent, const std::string& text, int size,
                          engine::Color color) {
    engine::GameObject& object = Fill(world, "Text", parent);
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.raycastTarget = false;
    return object;
}

}  // namespace desktop
