#pragma once
// What a contact callback receives. Everything is seen from the receiving object ("this"):
//
//   collider / rigidbody / gameObject / transform   the OTHER object's collider, body (null when it
//                                                    has none), object and transform;
//   otherCollider / otherRigidbody                  this object's own collider and body.
//
// Normal convention: every contact normal points from the other collider towards this one (the
// other surface's outward normal at the touch point). A ball landing on a floor sees (0, 1); the
// floor sees (0, -1). Pushing this object along the normal moves it away from what it hit.
//
// relativeVelocity is the other body's linear velocity minus this body's (a missing body counts as
// still), so Dot(relativeVelocity, normal) > 0 while the two approach. For an enter callback it is
// measured when the touch began, before the solver responded; for stay and exit callbacks it is the
// velocity after the step. Its magnitude is the "relative speed" of the impact.
//
// The pointers are valid for the duration of the callback (and, like every pointer the runtime
// hands out, until the end of the frame). Keep a Ref to hold on to anything longer.
#include <array>

#include "platform/core/Math.h"

namespace vk {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;               // world position, midway between the two surfaces
    Vector2 normal;              // unit, from the other collider towards this one
    float separation = 0.f;      // negative when the shapes overlap
    float normalImpulse = 0.f;   // impulse the solver applied along the normal in the last step
    float tangentImpulse = 0.f;  // friction impulse in the last step
};

struct Collision2D {
    static constexpr int kMaxContacts = 8;

    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector2 relativeVelocity;
    // Contact points between the two colliders (none for an exit). Capped at kMaxContacts. For an
    // enter they are where the shapes met, before the solver pushed them apart (with the impulses
    // the solver then gave); for a stay, the current touch.
    int contactCount = 0;
    std::array<ContactPoint2D, kMaxContacts> contacts{};

    // The first contact point; a zero point when there is none.
    const ContactPoint2D& GetContact(int index = 0) const {
        static const ContactPoint2D kNone{};
        return index >= 0 && index < contactCount ? contacts[static_cast<size_t>(index)] : kNone;
    }
};

}  // namespace vk
