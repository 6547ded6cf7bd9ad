#pragma once
// Conversions between engine and Box2D types (physics sources only).
#include <box2d/box2d.h>

#include "platform/core/Math.h"

namespace vk {

class Collider2D;

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Every fixture we create carries its collider.
inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return ColliderOf(const_cast<b2Fixture*>(f));
}

// What every anchored joint definition shares: the connected body is A, our own body is B, and
// each anchor is given in its body's local space.
template <class JointDef>
void FillAnchoredJointDef(JointDef& def, b2Body* self, b2Body* other, Vector2 anchorSelf, Vector2 anchorOther,
                          bool collideConnected) {
    def.bodyA = other;
    def.bodyB = self;
    def.localAnchorA = other->GetLocalPoint(ToB2(anchorOther));
    def.localAnchorB = self->GetLocalPoint(ToB2(anchorSelf));
    def.collideConnected = collideConnected;
}

}  // namespace vk
