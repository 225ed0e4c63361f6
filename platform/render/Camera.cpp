/*
 * Registers the camera's authored fields and checks them in Validate, which reports the first
 * broken rule or nullopt when all hold.
 */
#include "platform/render/Camera.h"

namespace render {

void Camera::Describe(engine::TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Validation(&Camera::Validate);
}

std::optional<std::string> Camera::Validate() const {
    if (fieldOfView <= 0.0f || fieldOfView >= 180.0f) {
        return "field \"fieldOfView\": must be between 0 and 180 degrees";
    }
    if (nearClipPlane <= 0.0f) {
        return "field \"nearClipPlane\": must be above 0";
    }
    // The near plane is known to be above 0 here, so this also keeps the far one positive; equal
    // planes are refused.
    if (farClipPlane <= nearClipPlane) {
        return "field \"farClipPlane\": must be beyond nearClipPlane";
    }
    return std::nullopt;
}

}  // namespace render
