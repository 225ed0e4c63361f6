/*
 * Builds and applies rotations as unit quaternions, with blends for vectors and colours beside
 * them. Angles come in and go out in degrees and are turned to radians only around the
 * trigonometric calls. Euler composes three AngleAxis turns and EulerAngles undoes that product,
 * so the two must keep the same axis order.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

// A zero vector comes back as zero instead of dividing by zero.
Vector3 Normalized(Vector3 v) {
    const float length = v.Length();
    return length > 0.0f ? v / length : Vector3{};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = engine::Normalized(axis);
    // A quaternion holds half the angle: 90 degrees about y gives w and y both about 0.707.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {std::cos(half), unit.x * s, unit.y * s, unit.z * s};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    const float angleX = std::asin(sinX);
    float angleY = 0.0f;
    float angleZ = 0.0f;
    // Both arguments of each atan2 below carry a factor cos(x), which vanishes near 90 degrees;
    // 0.9999 is reached at about 89.2.
    if (std::abs(sinX) < 0.9999f) {
        angleY = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        angleZ = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: fold the roll into the yaw.
        angleY = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    return {angleX * kRadToDeg, angleY * kRadToDeg, angleZ * kRadToDeg};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(w * w + x * x + y * y + z * z);
    if (length <= 0.0f) {
        return Identity();
    }
    return {w / length, x / length, y / length, z / length};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    // Equals q * v * q.Inverse() for a unit q, with two cross products in place of two quaternion
    // products.
    const Vector3 t = 2.0f * Cross(u, v);
    return v + q.w * t + Cross(u, t);
}

float Angle(Quaternion a, Quaternion b) {
    // From the relative rotation with atan2: acos of the dot product loses small angles in float.
    const Quaternion r = a.Inverse() * b;
    const float sine = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute value makes q and -q count alike, so the result stays within 0 to 180: a turn
    // of 270 degrees reads as 90.
    return 2.0f * std::atan2(sine, std::abs(r.w)) * kRadToDeg;
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    float dot = from.w * to.w + from.x * to.x + from.y * to.y + from.z * to.z;
    if (dot < 0.0f) {  // q and -q are the same rotation: take the short way
        to = {-to.w, -to.x, -to.y, -to.z};
        dot = -dot;
    }
    float a = 1.0f - k;
    float b = k;
    if (dot < 0.9995f) {  // else nearly parallel: a plain blend is exact enough and avoids 0/0
        const float theta = std::acos(dot);
        const float sine = std::sin(theta);
        // From identity to a 90 degree turn, theta is 45 degrees, and k = 0.5 weighs both ends
        // about 0.541.
        a = std::sin((1.0f - k) * theta) / sine;
        b = std::sin(k * theta) / sine;
    }
    return Quaternion{a * from.w + b * to.w, a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z}
        .Normalized();
}

Vector3 Lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

Color Lerp(Color from, Color to, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
}

}  // namespace engine
