#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace ui {

/// Lays the active children of its widget out in a row, in their order with `spacing` canvas units
/// between them, the row centred in the widget. Each child keeps the width and height its own
/// RectTransform gives it; an inactive child takes no room, so the row stays centred on what shows.
class HorizontalLayoutGroup final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "HorizontalLayoutGroup";
    static void Describe(engine::TypeBuilder<HorizontalLayoutGroup>& type);

    float spacing = 0.0f;
};

}  // namespace ui
