/*
 * Angle helpers for plane vectors, taking and giving degrees; SignedAngle takes its size from
 * Angle and its sign from the cross product.
 */
#include "platform/core/Math.h"

namespace vk {

float Vector2::Angle(Vector2 a, Vector2 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    float c = mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float Vector2::SignedAngle(Vector2 a, Vector2 b) {
    float unsignedAngle = Angle(a, b);
    float cross = a.x * b.y - a.y * b.x;
    return cross < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector2 Vector2::Rotated(float degrees) const {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
}

float mathf::WrapAngle(float degrees) {
    // fmod keeps the sign, so one turn at most is left to correct: 270 gives -90, -180 gives 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace vk
