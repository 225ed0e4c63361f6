#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

namespace ui {

/// Where a widget sits inside its parent's rectangle. Each corner is anchored to a fraction of the
/// parent's rectangle and then moved by an offset in canvas units (the canvas's reference pixels).
/// Vectors use x and y; z is unused. The object's local scale x and y scale it about its centre.
/// A widget object without one fills its parent.
class RectTransform : public engine::Component {
public:
    static constexpr std::string_view TypeName = "RectTransform";
    static void Describe(engine::TypeBuilder<RectTransform>& type);

    engine::Vector3 anchorMin{0.5f, 0.5f, 0.0f};
    engine::Vector3 anchorMax{0.5f, 0.5f, 0.0f};
    engine::Vector3 offsetMin{-50.0f, -50.0f, 0.0f};
    engine::Vector3 offsetMax{50.0f, 50.0f, 0.0f};

    /// Moves the offsets so that their centre is at centre, keeping their size.
    void MoveOffsetCentreTo(engine::Vector3 centre) {
        const engine::Vector3 half = (offsetMax - offsetMin) * 0.5f;
        offsetMin = centre - half;
        offsetMax = centre + half;
    }
};

}  // namespace ui
