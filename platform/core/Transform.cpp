/*
 * Keeps each object's pose relative to its parent and derives the world matrix from it on demand.
 * Setters store local values and mark the whole subtree dirty; World() then rebuilds a dirty
 * matrix from the parent's, going up the chain as far as needed. World-space setters convert
 * through the parent and end in the same local fields. Code that changes a local field directly
 * must therefore call MarkDirty, and set turnDirty_ too if rotation or scale changed.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace vk {

// The right operand applies first. A move by 10 times a scale of 2 keeps tx at 10; in the other
// order tx becomes 20.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    // A matrix flattened to almost no area has no usable inverse, so the identity is returned.
    // Under a parent of zero scale, SetPosition thus stores the world point as the local one.
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The inverse's move is the original one negated and taken through the inverted rotation and
    // scale.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vector2 p, float degrees, Vector2 s) {
    float rad = degrees * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Scales, then turns, then moves. The columns are the scaled axes: 90 degrees with scale (2,
    // 3) gives about a=0, b=2, c=-3, d=0.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

void Transform::MarkDirty() {
    worldDirty_ = true;
    hasChanged = true;
    // Goes on even below a child that is already dirty, because its hasChanged may have been
    // cleared without its matrix being rebuilt.
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector2 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    turnDirty_ = true;
    MarkDirty();
}
void Transform::SetLocalScale(Vector2 s) {
    localScale_ = s;
    turnDirty_ = true;
    MarkDirty();
}

const Affine2& Transform::World() const {
    if (worldDirty_) {
        if (turnDirty_) {
            const Affine2 turn = Affine2::TRS({}, localRotation_, localScale_);
            turn_[0] = turn.a, turn_[1] = turn.b, turn_[2] = turn.c, turn_[3] = turn.d;
            turnDirty_ = false;
        }
        const Affine2 local{turn_[0], turn_[1], turn_[2], turn_[3], localPosition_.x, localPosition_.y};
        // The parent's World() refreshes itself first, so a stale ancestor is never multiplied in.
        world_ = parent_ ? parent_->World() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vector2 Transform::position() const {
    const Affine2& m = World();
    return {m.tx, m.ty};
}

float Transform::rotation() const {
    const Affine2& m = World();
    // A mirrored chain keeps its rotation readable by folding the mirror into the x scale.
    float a = m.a, b = m.b;
    // With scale (-1, 1) and no rotation, a is -1 and would read as 180 degrees; negating the x
    // axis gives 0, and lossyScale reports the mirror as a negative x.
    if (m.Determinant() < 0) {
        a = -a;
        b = -b;
    }
    return mathf::WrapAngle(std::atan2(b, a) * kRad2Deg);
}

Vector2 Transform::lossyScale() const {
    const Affine2& m = World();
    // Only the lengths of the axes are taken, so any shear from a turned, unevenly scaled parent
    // is lost.
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.Determinant() < 0) sx = -sx;
    return {sx, sy};
}

void Transform::SetPosition(Vector2 p) {
    SetLocalPosition(parent_ ? parent_->World().Inverse().Apply(p) : p);
}

void Transform::SetRotation(float degrees) {
    if (!parent_) {
        SetLocalRotation(degrees);
        return;
    }
    float parentRotation = parent_->rotation();
    bool mirrored = parent_->World().Determinant() < 0;
    // A mirrored parent reverses the child's turn: with the parent at 30 and a target of 10, the
    // local angle is 20, as 30 - 20 = 10.
    SetLocalRotation(mirrored ? parentRotation - degrees : degrees - parentRotation);
}

// As SetPosition then SetRotation, with one pass over the subtree (bodies' poses are pulled
// into their transforms every step).
void Transform::SetPositionAndRotation(Vector2 p, float degrees) {
    float rotation = degrees;
    if (!parent_) {
        localPosition_ = p;
    } else {
        const Affine2& parentWorld = parent_->World();
        localPosition_ = parentWorld.Inverse().Apply(p);
        const float parentRotation = parent_->rotation();
        rotation = parentWorld.Determinant() < 0 ? parentRotation - degrees : degrees - parentRotation;
    }
    // The same bits give the same sine and cosine.
    if (std::bit_cast<std::uint32_t>(rotation) != std::bit_cast<std::uint32_t>(localRotation_))
        turnDirty_ = true;
    localRotation_ = rotation;
    MarkDirty();
}

Vector2 Transform::right() const {
    return World().ApplyVector({1, 0}).Normalized();
}
Vector2 Transform::up() const {
    return World().ApplyVector({0, 1}).Normalized();
}
Vector2 Transform::TransformDirection(Vector2 local) const {
    float len = local.Magnitude();
    return World().ApplyVector(local).Normalized() * len;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose is only kept when asked for (a new object's parenting does not).
    Vector2 wp{}, ws{};
    float wr = 0;
    if (worldPositionStays) {
        // Read before the links change, since afterwards World() would go through the new parent.
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        owner_.runtime().NoteStructureChanged(parent_->gameObject());  // the old subtree lost this one
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        turnDirty_ = true;
        if (parent_) {
            Vector2 ps = parent_->lossyScale();
            // World scale (2, 2) under a parent scale of (4, 1) becomes (0.5, 2). A zero parent
            // scale cannot be divided out, so the world scale is stored as it is.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
        } else {
            localScale_ = ws;
        }
        MarkDirty();
        SetPosition(wp);
        SetRotation(wr);
    } else {
        MarkDirty();
    }
    owner_.OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the index counts the other siblings only: in A, B, C, moving A
    // to 2 or beyond gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    owner_.runtime().NoteStructureChanged(owner_);
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name == head) {
            if (slash == std::string::npos) return c;
            // If the rest of the path is not found here, a later sibling of the same name is
            // tried.
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    // Only a plain name is searched deeper, after the direct children. In "a/b", a must be a
    // direct child, but b may lie anywhere below it.
    if (slash == std::string::npos) {
        for (Transform* c : children_)
            if (Transform* t = c->Find(path)) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // parenting to itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace vk
