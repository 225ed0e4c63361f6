/*
 * Describes a canvas's reference size and order, and works out how far to scale it for a screen.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace ui {

void Canvas::Describe(engine::TypeBuilder<Canvas>& type) {
    type.Field("referenceWidth", &Canvas::referenceWidth)
        .Field("referenceHeight", &Canvas::referenceHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Validation(&Canvas::Validate);
}

float Canvas::ScaleFactor(float screenWidth, float screenHeight) const {
    // Guards the divisions when code has set a size that Validate would refuse.
    if (referenceWidth <= 0.0f || referenceHeight <= 0.0f) {
        return 1.0f;
    }
    // The smaller ratio keeps the whole reference area on screen: 1000 by 500 on a 2000 by 750
    // screen scales by 1.5, not 2.
    return std::min(screenWidth / referenceWidth, screenHeight / referenceHeight);
}

engine::Problem Canvas::Validate() const {
    if (referenceWidth <= 0.0f) {
        return "field \"referenceWidth\": must be above 0";
    }
    if (referenceHeight <= 0.0f) {
        return "field \"referenceHeight\": must be above 0";
    }
    return std::nullopt;
}

}  // namespace ui
