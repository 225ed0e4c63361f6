#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace desktop {

struct MeshVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
};

/// Triangles, counter-clockwise seen from outside (the side the normals point to).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The built-in shapes, centred on the object: "cube" 1 unit on each side, "sphere" 1 across,
/// "cylinder" and "capsule" 2 tall along y and 1 across, "plane" 10 by 10 in x and z facing up,
/// "quad" 1 by 1 in x and y facing -z (towards a camera looking along +z). Null for another name.
std::optional<MeshData> BuiltInMesh(std::string_view name);

}  // namespace desktop
