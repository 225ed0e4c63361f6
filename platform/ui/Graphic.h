#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {

/// A drawn widget: an image or a text label. Raycast targets are what pointer-over-UI tests and
/// button presses hit.
class Graphic : public engine::Component {
public:
    /// Names the base in messages about fields that reference any graphic.
    static constexpr std::string_view TypeName = "Graphic";

    engine::Color color;
    bool raycastTarget = true;
};

}  // namespace ui
