#pragma once
// Turns a collider's shapes, given in its object's local space, into Box2D shapes in the frame of
// the body they go on (physics sources only). Degenerate pieces (too small for Box2D) are dropped
// rather than handed over, since Box2D would silently replace them with a 2 x 2 box; pieces with
// corners or sizes that are not finite or beyond any level are dropped with an error naming `owner`.
#include <box2d/box2d.h>

#include <variant>
#include <vector>

#include "platform/core/Transform.h"

namespace vk {

class Component;

using BuiltShape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

class ShapeBuilder {
public:
    // `reshaping`: the collider's shapes exist and are being moved (an animated collider, every
    // step); boxes then take Box2D's box set-up instead of the general polygon's (see AddBox).
    ShapeBuilder(const Affine2& localToBody, std::vector<BuiltShape>& out, const Component* owner = nullptr,
                 bool reshaping = false);

    // Lengths of the object's local x and y axes in the body frame (the absolute scale).
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float maxScale() const { return scaleX_ > scaleY_ ? scaleX_ : scaleY_; }
    Vector2 ToBody(Vector2 local) const { return m_.Apply(local); }

    // `radius` is already in body units (scale applied by the caller).
    void AddCircle(Vector2 localCenter, float radius);
    // A convex outline of 3..8 corners in local space; `extraRadius` (body units) rounds it.
    // Returns false when the piece is degenerate and was dropped.
    bool AddPolygon(const Vector2* localPoints, int count, float extraRadius = 0.0f);
    // A rectangle of half extents `half` around `localCenter` (local space). Reshaping in a frame
    // that keeps right angles, it is made by Box2D's box set-up: the same rectangle as the polygon
    // of its corners but for rounding, at a fraction of the cost of the polygon's hull. Otherwise
    // (and for a first build, so fixed geometry is built as it always was) it is that polygon.
    bool AddBox(Vector2 localCenter, Vector2 half, float extraRadius = 0.0f);
    // A two-sided segment; `extraRadius` (body units) thickens it.
    bool AddEdge(Vector2 localA, Vector2 localB, float extraRadius = 0.0f);

private:
    Affine2 m_;
    float scaleX_, scaleY_;
    std::vector<BuiltShape>& out_;
    const Component* owner_;
    bool reshaping_;
};

}  // namespace vk
