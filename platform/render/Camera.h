#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

namespace render {

/// The view the scene is drawn from: the object's position, looking along its forward (z) axis with
/// y up. The back end draws from the first active and enabled camera.
class Camera : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Camera";
    static void Describe(engine::TypeBuilder<Camera>& type);

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    engine::Color backgroundColor{0.1f, 0.1f, 0.1f, 1.0f};

    /// An authored camera needs a view angle between 0 and 180 degrees and a near plane in front of
    /// the far one, both ahead of the camera.
    std::optional<std::string> Validate() const;
};

}  // namespace render
