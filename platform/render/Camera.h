#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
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

    /// Moves the view away from the object, for a passing shake; the object itself stays put, so what
    /// moves it and what aims from it never see the shake.
    void SetViewOffset(engine::Vector3 offset) { viewOffset_ = offset; }
    engine::Vector3 ViewOffset() const { return viewOffset_; }
    /// Where the view is drawn from: the object's position and the view offset.
    engine::Vector3 ViewPosition() const;
    /// Where a world point shows on a screen of width by height pixels, x to the right and y up from
    /// the bottom left, as the view is drawn (z: its depth ahead of the camera); none when it is not
    /// ahead of the camera.
    std::optional<engine::Vector3> WorldToScreen(engine::Vector3 point, float width, float height) const;

    /// An authored camera needs a view angle between 0 and 180 degrees and a near plane in front of
    /// the far one, both ahead of the camera.
    engine::Problem Validate() const;

private:
    engine::Vector3 viewOffset_;
};

}  // namespace render
