/*
 * Describes a camera's fields, checks them, and turns world points into screen pixels.
 * ViewPosition adds the view offset to the object's position, and WorldToScreen measures from
 * there, so a shaken view and its labels stay together.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Transform.h"

namespace render {

void Camera::Describe(engine::TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Validation(&Camera::Validate);
}

engine::Problem Camera::Validate() const {
    if (fieldOfView <= 0.0f || fieldOfView >= 180.0f) {
        return "field \"fieldOfView\": must be between 0 and 180 degrees";
    }
    if (nearClipPlane <= 0.0f) {
        return "field \"nearClipPlane\": must be above 0";
    }
    if (farClipPlane <= nearClipPlane) {
        return "field \"farClipPlane\": must be beyond nearClipPlane";
    }
    return std::nullopt;
}

engine::Vector3 Camera::ViewPosition() const { return GetTransform().Position() + viewOffset_; }

std::optional<engine::Vector3> Camera::WorldToScreen(engine::Vector3 point, float width, float height) const {
    const engine::Vector3 seen = GetTransform().Rotation().Inverse() * (point - ViewPosition());
    // Written as negated comparisons so that NaN is refused too; depth and width are divisors
    // below, so neither may be zero. The clip planes and screen edges are not tested.
    if (!(seen.z > 0.0f) || !(width > 0.0f) || !(height > 0.0f)) {
        return std::nullopt;
    }
    // The view's projection: the vertical angle spans the height, the width keeps the pixels square.
    const float f = 1.0f / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    // At 90 degrees f is 1: on an 800 by 400 screen a point seen at (1, 1, 2) gives 0.25 and 0.5,
    // so pixel (500, 300).
    const float x = seen.x * f * height / (width * seen.z);
    const float y = seen.y * f / seen.z;
    return engine::Vector3{(x + 1.0f) * 0.5f * width, (y + 1.0f) * 0.5f * height, seen.z};
}

}  // namespace render
