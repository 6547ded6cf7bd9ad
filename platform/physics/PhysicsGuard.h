#pragma once
// Box2D asserts on numbers that are not finite (or, built without asserts, spreads them through the
// whole world), and a place or size far beyond any level breaks its broad phase. Every number the
// physics wrapper hands to Box2D passes one of these checks first; a refused one is logged with its
// owner and kind and not used, so the game goes on.
//
//   if (!PhysicsGuard::Finite(this, "velocity", v)) return;
#include <cmath>
#include <string>

#include "platform/core/Math.h"

namespace vk {

class Component;

namespace PhysicsGuard {

// Metres: no level places, sizes or reaches anything beyond this.
constexpr float kMaxExtent = 1e6f;

inline bool IsFinite(float v) {
    return std::isfinite(v);
}
inline bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool WithinExtent(float v) {
    return std::fabs(v) <= kMaxExtent;
}
inline bool WithinExtent(Vector2 v) {
    return WithinExtent(v.x) && WithinExtent(v.y);
}

// Log a refused number; always false.
bool RefuseFinite(const Component* owner, const char* what, float v);
bool RefuseFinite(const Component* owner, const char* what, Vector2 v);
bool RefuseExtent(const Component* owner, const char* what, float v);
bool RefuseExtent(const Component* owner, const char* what, Vector2 v);

// Speeds, forces, torques, angles, masses and factors: any finite value. `owner` names the
// object in the error line; without one, `what` says it all (a query).
// Inline, since animated colliders pass every corner through them every step.
inline bool Finite(const Component* owner, const char* what, float v) {
    return IsFinite(v) || RefuseFinite(owner, what, v);
}
inline bool Finite(const Component* owner, const char* what, Vector2 v) {
    return IsFinite(v) || RefuseFinite(owner, what, v);
}
// Places, sizes and distances: finite and within kMaxExtent (a NaN fails the extent test).
inline bool Extent(const Component* owner, const char* what, float v) {
    return WithinExtent(v) || RefuseExtent(owner, what, v);
}
inline bool Extent(const Component* owner, const char* what, Vector2 v) {
    return WithinExtent(v) || RefuseExtent(owner, what, v);
}

}  // namespace PhysicsGuard
}  // namespace vk
