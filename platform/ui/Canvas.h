#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace ui {

/// The root of a user-interface tree, covering the whole screen. Its widgets are laid out in a
/// portrait reference resolution and scaled uniformly so that the reference area fits the screen.
/// Canvases with a higher sorting order are drawn above, and hit first by raycasts.
class Canvas : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Canvas";
    static void Describe(engine::TypeBuilder<Canvas>& type);

    float referenceWidth = 1080.0f;
    float referenceHeight = 1920.0f;
    int sortingOrder = 0;

    /// Screen pixels per canvas unit on a screen of this size.
    float ScaleFactor(float screenWidth, float screenHeight) const;

    /// The reference resolution must be a real area.
    engine::Problem Validate() const;
};

}  // namespace ui
