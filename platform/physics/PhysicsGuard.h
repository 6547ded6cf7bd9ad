#pragma once
// Box2D asserts on numbers that are not finite (or, built without asserts, spreads them through the
// whole world), and a place or size far beyond any level breaks its broad phase. Every number the
// physics wrapper hands to Box2D passes one of these checks first; a refused one is logged with its
// owner and kind and not used, so the game goes on.
//
//   if (!PhysicsGuard::Finite(this, "velocity", v)) return;
#include <string>

#include "platform/core/Math.h"

namespace vk {

class Component;

namespace PhysicsGuard {

// Metres: no level places, sizes or reaches anything beyond this.
constexpr float kMaxExtent = 1e6f;

bool IsFinite(float v);
bool IsFinite(Vector2 v);
bool WithinExtent(float v);
bool WithinExtent(Vector2 v);

// Speeds, forces, torques, angles, masses and factors: any finite value. `owner` names the
// object in the error line; without one, `what` says it all (a query).
bool Finite(const Component* owner, const char* what, float v);
bool Finite(const Component* owner, const char* what, Vector2 v);
// Places, sizes and distances: finite and within kMaxExtent.
bool Extent(const Component* owner, const char* what, float v);
bool Extent(const Component* owner, const char* what, Vector2 v);

}  // namespace PhysicsGuard
}  // namespace vk
