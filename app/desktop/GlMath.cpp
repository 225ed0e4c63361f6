/*
 * Builds the matrices that take a point from an object's own space to OpenGL's clip space. They
 * act on column vectors, so a full chain reads projection * view * placement, with the rightmost
 * applied first. A new Mat4 is the identity, and the functions rely on this by writing only the
 * entries that differ.
 */
#include "app/desktop/GlMath.h"

#include <cmath>
#include <numbers>

namespace desktop {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, column);
            }
            product.At(row, column) = sum;
        }
    }
    return product;
}

namespace {

// Each column is where the rotation sends one axis, which is all a rotation matrix holds.
Mat4 Rotation(engine::Quaternion q) {
    Mat4 result;
    const engine::Vector3 axes[3] = {q * engine::Vector3{1, 0, 0}, q * engine::Vector3{0, 1, 0},
                                     q * engine::Vector3{0, 0, 1}};
    for (int column = 0; column < 3; ++column) {
        result.At(0, column) = axes[column].x;
        result.At(1, column) = axes[column].y;
        result.At(2, column) = axes[column].z;
    }
    return result;
}

}  // namespace

Mat4 Placement(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale) {
    Mat4 result = Rotation(rotation);
    const float scales[3] = {scale.x, scale.y, scale.z};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Scaling columns, not rows, applies the scale along the object's own axes before the
            // turn. The position is written afterwards and stays unscaled: scale 2 and position 5
            // on x send x = 1 to 7.
            result.At(row, column) *= scales[column];
        }
    }
    result.At(0, 3) = position.x;
    result.At(1, 3) = position.y;
    result.At(2, 3) = position.z;
    return result;
}

std::array<float, 9> NormalMatrix(engine::Quaternion rotation, engine::Vector3 scale) {
    // For a rotation R and a scale S, (R S)^-T is R S^-1.
    const Mat4 turn = Rotation(rotation);
    // A scale of 2 gives 0.5, and a zero gives 0 instead of an infinity. Normals therefore come
    // out at other than unit length when the scale is not 1.
    const float inverse[3] = {scale.x != 0.0f ? 1.0f / scale.x : 0.0f, scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                              scale.z != 0.0f ? 1.0f / scale.z : 0.0f};
    std::array<float, 9> result{};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            result[static_cast<std::size_t>(column * 3 + row)] = turn.At(row, column) * inverse[column];
        }
    }
    return result;
}

Mat4 ViewFrom(engine::Vector3 position, engine::Quaternion rotation) {
    // Inverse of the camera's rigid placement; then +z forward becomes OpenGL's -z.
    Mat4 inverse = Rotation(rotation.Inverse());
    // Undoing "turn, then move" means moving back first, so the negated position has to be turned
    // as well.
    const engine::Vector3 moved = rotation.Inverse() * -position;
    inverse.At(0, 3) = moved.x;
    inverse.At(1, 3) = moved.y;
    inverse.At(2, 3) = moved.z;
    Mat4 flip;
    flip.At(2, 2) = -1.0f;
    // For an unturned camera at z = -10, the world's origin lands at z = 10 and the flip makes it
    // -10, in front of the viewer. The flip mirrors space, so it also reverses the winding of
    // triangles.
    return flip * inverse;
}

Mat4 Perspective(float fieldOfView, float aspect, float near, float far) {
    // Dividing by 360 halves the angle and converts it to radians in one step; 90 degrees gives f
    // = 1.
    const float f = 1.0f / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    Mat4 result;
    result.At(0, 0) = f / aspect;
    result.At(1, 1) = f;
    // Depth runs from -1 at near to 1 at far. With near 1 and far 3 the entries are -2 and -3: z =
    // -3 gives 6 - 3 = 3, divided by w = 3.
    result.At(2, 2) = (far + near) / (near - far);
    result.At(2, 3) = 2.0f * far * near / (near - far);
    result.At(3, 2) = -1.0f;
    // Clears the identity's 1, so that w is exactly -z.
    result.At(3, 3) = 0.0f;
    return result;
}

// At a width of 540, x = 0 maps to -1, 270 to 0 and 540 to 1.
Mat4 Orthographic(float width, float height) {
    Mat4 result;
    result.At(0, 0) = 2.0f / width;
    result.At(1, 1) = 2.0f / height;
    result.At(2, 2) = -1.0f;
    result.At(0, 3) = -1.0f;
    result.At(1, 3) = -1.0f;
    return result;
}

}  // namespace desktop
