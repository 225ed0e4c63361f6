/*
 * Describes and checks a template preview's fields, and gives its turn for a moment in real time.
 * The angle is computed from the total time, so no turn is stored between frames.
 */
#include "platform/render/TemplatePreview.h"

#include <cmath>

namespace render {

void TemplatePreview::Describe(engine::TypeBuilder<TemplatePreview>& type) {
    type.Field("template", &TemplatePreview::shownTemplate, engine::TemplateUse::Shows)
        .Field("turnSpeed", &TemplatePreview::turnSpeed)
        .Field("tilt", &TemplatePreview::tilt)
        .Field("color", &TemplatePreview::color)
        .Field("size", &TemplatePreview::size)
        .Validation(&TemplatePreview::Validate);
}

// At 60 degrees a second, 7 seconds make 420 degrees, returned as 60. The result keeps the sign of
// turnSpeed, so a negative speed gives angles from 0 down towards -360.
float TemplatePreview::AngleAt(double realSeconds) const {
    // Wrapped in double first, so the angle keeps its precision however long the game runs.
    return static_cast<float>(std::fmod(static_cast<double>(turnSpeed) * realSeconds, 360.0));
}

engine::Problem TemplatePreview::Validate() const {
    if (!shownTemplate) {
        return std::string("field \"template\": must name the template to show");
    }
    // Negated so that NaN is refused, as with size below.
    if (!(tilt >= -90.0f && tilt <= 90.0f)) {
        return "field \"tilt\": must be from -90 to 90 degrees, not " + std::to_string(tilt);
    }
    if (!(size > 0.0f)) {
        return "field \"size\": must be above 0, not " + std::to_string(size);
    }
    return std::nullopt;
}

}  // namespace render
