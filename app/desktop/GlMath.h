#pragma once

#include <array>

#include "platform/engine/Math.h"

namespace desktop {

/// A 4x4 matrix in OpenGL's column-major order.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* Data() const { return m.data(); }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

/// Translation, then rotation, then scale: an object's placement.
Mat4 Placement(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
/// The matrix that turns normals of an object placed so (the inverse transpose of its rotation and
/// scale), column-major 3x3. A zero scale leaves that axis's normals flat.
std::array<float, 9> NormalMatrix(engine::Quaternion rotation, engine::Vector3 scale);
/// The view of a camera at position, turned by rotation, looking along its +z with y up. The scene
/// keeps x to the right on screen, as the game's content expects.
Mat4 ViewFrom(engine::Vector3 position, engine::Quaternion rotation);
/// Perspective projection; fieldOfView vertical, in degrees.
Mat4 Perspective(float fieldOfView, float aspect, float near, float far);
/// Screen pixels with the origin at the bottom left, y up.
Mat4 Orthographic(float width, float height);

}  // namespace desktop
