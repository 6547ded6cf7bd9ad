#pragma once
// Conversions between engine and Box2D types (physics sources only).
#include <box2d/box2d.h>

#include "platform/core/Math.h"

namespace vk {

class Collider2D;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Every fixture we create carries its collider.
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
inline Collider2D* ColliderOf(const b2Fixture* f) { return ColliderOf(const_cast<b2Fixture*>(f)); }

}  // namespace vk
