/*
 * Describes a light's fields and turns its authored type name into a LightType. Validate and
 * GetLightType share LightTypeNamed, so the names that pass validation are exactly those that
 * resolve without the fallback.
 */
#include "platform/render/Light.h"

namespace render {

namespace {

// The match is exact and case-sensitive: "Spot" gives none.
std::optional<LightType> LightTypeNamed(std::string_view name) {
    if (name == "point") return LightType::Point;
    if (name == "directional") return LightType::Directional;
    if (name == "spot") return LightType::Spot;
    return std::nullopt;
}

}  // namespace

void Light::Describe(engine::TypeBuilder<Light>& builder) {
    builder.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("shadows", &Light::shadows)
        .Validation(&Light::Validate);
}

LightType Light::GetLightType() const { return LightTypeNamed(type).value_or(LightType::Point); }

engine::Problem Light::Validate() const {
    if (!LightTypeNamed(type)) {
        return "field \"type\": \"" + type + "\" is not one of point, directional, spot";
    }
    // A range of 0 passes, whatever the type.
    if (range < 0.0f) {
        return "field \"range\": must not be negative";
    }
    return std::nullopt;
}

}  // namespace render
