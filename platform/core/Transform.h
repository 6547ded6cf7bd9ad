#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy itself.
// Rotation is in degrees, counter-clockwise, about the axis out of the screen. A negative x scale
// mirrors the object and everything under it.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

class GameObject;

// 2x3 affine matrix: [a c tx; b d ty].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
    float Determinant() const { return a * d - b * c; }
    static Affine2 TRS(Vector2 position, float degrees, Vector2 scale);
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vector2 localScale() const { return localScale_; }
    void SetLocalPosition(Vector2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vector2 s);

    Vector2 position() const;
    float rotation() const;  // world rotation in degrees, in (-180, 180]
    Vector2 lossyScale() const;
    void SetPosition(Vector2 p);
    void SetRotation(float degrees);
    void SetPositionAndRotation(Vector2 p, float degrees);
    void Translate(Vector2 delta) { SetPosition(position() + delta); }

    // Unit vectors of the object's local axes in world space.
    Vector2 right() const;
    Vector2 up() const;

    Vector2 TransformPoint(Vector2 local) const { return World().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return World().Inverse().Apply(world); }
    Vector2 TransformDirection(Vector2 local) const;

    const Affine2& World() const;

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when worldPositionStays is true.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Depth-first search by object name among descendants ("a/b" walks a path).
    Transform* Find(const std::string& pathOrName) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Set on every change to this transform or an ancestor; the physics sync clears it.
    bool hasChanged = true;

private:
    void MarkDirty();

    GameObject& owner_;
    Vector2 localPosition_{};
    float localRotation_ = 0.0f;
    Vector2 localScale_{1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Affine2 world_{};
    mutable bool worldDirty_ = true;
    // The rotation and scale part of the local matrix: most moves (a parent's, a position of
    // its own) leave it as it was, and it costs a sine and a cosine.
    mutable float turn_[4] = {1, 0, 0, 1};
    mutable bool turnDirty_ = true;
};

}  // namespace vk
