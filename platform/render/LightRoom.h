#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace render {

/// A closed room that keeps its lights in, such as the oven's inside: a point or spot light whose
/// position lies in the room's box lights only what lies in that box, so it does not shine through
/// the walls. The box is centre and size in the object's own space, turned and scaled with it.
class LightRoom : public engine::Component {
public:
    static constexpr std::string_view TypeName = "LightRoom";
    static void Describe(engine::TypeBuilder<LightRoom>& type);

    engine::Vector3 center{0.0f, 0.0f, 0.0f};
    engine::Vector3 size{1.0f, 1.0f, 1.0f};

    /// Whether a world position lies in the box (its faces count as inside).
    bool Contains(engine::Vector3 world) const;
    /// Keeps lights in while enabled and on an active object.
    bool IsClosed() const { return IsActiveAndEnabled(); }

    /// Authored rooms must have a size above zero along every axis.
    engine::Problem Validate() const;
};

}  // namespace render
