#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace render {

enum class LightType { Point, Directional, Spot };

/// A light; it shines while enabled on an active object. Point and spot lights shine from the
/// object's position up to range, directional and spot lights along the object's forward (z) axis.
class Light : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Light";
    static void Describe(engine::TypeBuilder<Light>& type);

    /// "point", "directional" or "spot".
    std::string type = "point";
    engine::Color color;
    float intensity = 1.0f;
    float range = 10.0f;
    /// Throws shadows where the renderer can afford them: the first such directional light (the key
    /// light) over the whole scene, and the first such point or spot light in a light room over
    /// what lies below it in its range.
    bool shadows = false;

    /// The type named by `type`; a name set by code that is none of the three counts as a point light.
    LightType GetLightType() const;
    /// Lights while enabled and on an active object.
    bool IsShining() const { return IsActiveAndEnabled(); }

    /// Authored lights must name a known type and a range that is not negative.
    engine::Problem Validate() const;
};

}  // namespace render
