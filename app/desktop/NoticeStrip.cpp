/*
 * Shows a message as a small object tree under its own canvas and destroys the tree once its
 * seconds have run out. Show builds the tree and starts the count, and Advance counts it down.
 * strip_ is non-null just while a tree stands, and it belongs to the world given to Show, so
 * Advance needs that same world.
 */
#include "app/desktop/NoticeStrip.h"

#include "app/desktop/OverlayWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace desktop {

namespace {

// Above anything a scene draws.
constexpr int kSortingOrder = 10000;

}  // namespace

void NoticeStrip::Show(engine::World& world, const std::string& text) {
    if (strip_ != nullptr) world.Destroy(*strip_);
    engine::GameObject& root = world.CreateObject("Notice");
    root.AddComponent<ui::Canvas>().sortingOrder = kSortingOrder;
    world.KeepAcrossLoads(root);

    // Both anchors sit on the top edge (y = 1), so the offsets alone give the height: from 220
    // below the edge up to it, across the full width.
    engine::GameObject& band =
        Place(world, "Band", root, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, -220.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Paint(band, {0.1f, 0.1f, 0.1f, 1.0f});

    engine::GameObject& line = Place(world, "Text", band, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {40.0f, 20.0f, 0.0f},
                                     {-40.0f, -20.0f, 0.0f});
    auto& label = line.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = 48;
    label.raycastTarget = false;

    strip_ = &root;
    secondsLeft_ = kShownSeconds;
}

void NoticeStrip::Advance(engine::World& world, double realSeconds) {
    if (strip_ == nullptr) return;
    secondsLeft_ -= realSeconds;
    if (secondsLeft_ > 0.0) return;
    world.Destroy(*strip_);
    strip_ = nullptr;
}

}  // namespace desktop
