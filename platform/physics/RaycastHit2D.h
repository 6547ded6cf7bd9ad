#pragma once
// One result of a ray or circle cast. Pointers are valid until the end of the frame.
#include "platform/core/Math.h"

namespace vk {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Vector2 point;         // where the ray (or the swept circle) touched the collider
    Vector2 normal;        // the surface normal there; against the ray when it started inside
    Vector2 centroid;      // the cast shape's centre at the hit (the point itself for a ray)
    float distance = 0.f;  // from the origin along the normalised direction
    float fraction = 0.f;  // distance / the cast's length (0 for an unbounded cast)
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's body, null for static colliders
    Transform* transform = nullptr;    // the collider's object's transform

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace vk
