/*
 * Describes a light room's box and tests whether a world point lies in it.
 */
#include "platform/render/LightRoom.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace render {

void LightRoom::Describe(engine::TypeBuilder<LightRoom>& builder) {
    builder.Field("center", &LightRoom::center).Field("size", &LightRoom::size).Validation(&LightRoom::Validate);
}

bool LightRoom::Contains(engine::Vector3 world) const {
    // Taking the point into the object's space lets a plain per-axis test serve a turned or scaled
    // room; a size of 2 reaches 1 each way from center.
    const engine::Vector3 local = GetTransform().InverseTransformPoint(world) - center;
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f &&
           std::abs(local.z) <= size.z * 0.5f;
}

engine::Problem LightRoom::Validate() const {
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        return "field \"size\": must be above zero along x, y and z";
    }
    return std::nullopt;
}

}  // namespace render
