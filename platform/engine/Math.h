#pragma once

#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    friend constexpr bool operator==(Vector3, Vector3) = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Component-wise product, as scales compose.
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Normalized(Vector3 v);

/// Unit quaternion; y is up. Euler angles are degrees, applied about z, then x, then y.
struct Quaternion {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);

    /// The angles Euler() would need to produce this rotation, in degrees.
    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {w, -x, -y, -z}; }
    Quaternion Normalized() const;
    /// Normalized for one within rounding of unit length (a product of unit ones), without a square
    /// root: a rotation turned every step stays a rotation.
    Quaternion Renormalized() const {
        // One Newton step for 1 / length from 1: the error left is the square of the one there was.
        const float k = 1.5f - 0.5f * (w * w + x * x + y * y + z * z);
        return {w * k, x * k, y * k, z * k};
    }

    // Inline: a spinning object multiplies every step, and a call passes both through memory.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
    }
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

/// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);

/// Blends along the shorter arc, t clamped to 0..1.
Quaternion Slerp(Quaternion from, Quaternion to, float t);
/// Straight-line blend, t clamped to 0..1.
Vector3 Lerp(Vector3 from, Vector3 to, float t);

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend constexpr bool operator==(Color, Color) = default;
};

/// Linear blend of every channel, t clamped to 0..1.
Color Lerp(Color from, Color to, float t);

}  // namespace engine
