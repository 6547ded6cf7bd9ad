#pragma once
// Base of every collider. A collider's shapes belong to the nearest Rigidbody2D on its object or
// its parents; without one they sit on a static body of their own that follows the transform.
// The transform's scale (including a mirrored x) applies to the shapes.
//
// Shapes are (re)built lazily, before the next physics step or query, so several changes in a row
// cost one rebuild. Disabling the collider removes its shapes at once: its contacts end and the
// exit callbacks follow after the next physics step.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace vk {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

// An axis-aligned box in world space.
struct Bounds2D {
    Vector2 min;
    Vector2 max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return size() * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    // A trigger reports overlaps (OnTrigger*) and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // Shift of the shape in the object's local space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);
    float density() const { return density_; }
    void SetDensity(float value);

    // The body these shapes belong to; null for a collider on its own static body.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // World bounds of the built shapes; an empty box at the object's position when it has none.
    Bounds2D bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    bool IsTouching(const Collider2D& other) const;
    // Number of Box2D shapes built for this collider (a concave polygon yields several).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // --- engine internals ---
    std::uint32_t id() const { return id_; }
    int builtLayer() const { return builtLayer_; }
    b2Body* body() const { return body_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // Box2D destroyed one of our fixtures along with its body.
    void OnBox2DFixtureGone(b2Fixture* fixture);

protected:
    // Adds this collider's shapes, in the object's local space.
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    // Call after changing anything BuildShapes reads.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Rigidbody2D* FindRigidbody() const;
    void Rebuild();
    void DestroyFixtures();
    void Detach();  // fixtures, own body and rigidbody link go
    void CheckPose();
    // Whether the object's place and turn can be given to its own static body (logged if not).
    bool PoseUsable(const Transform& t) const;
    void ApplyMaterial();
    void RefreshFilter();
    void WakeContacts();  // the other bodies of this collider's contacts
    void WakeAround();    // those and every body its shapes reach now

    std::uint32_t id_;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;     // the body the fixtures are on
    b2Body* ownBody_ = nullptr;  // the static body used when there is no Rigidbody2D
    Rigidbody2D* attached_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    int index_ = -1;  // in the world's collider list
    bool dirty_ = false;
    int builtLayer_ = 0;  // the object's layer as the filter sees it
    int seenLayer_ = 0;   // the object's layer field when last looked at
    bool warnedLayer_ = false;
    // The object's world matrix in the body's frame when the shapes were built.
    float built_[6] = {1, 0, 0, 1, 0, 0};
    // FindRigidbody's last answer and the tree and body versions it holds for: an animated
    // collider asks every step, and the answer changes only when one of them does.
    mutable Rigidbody2D* foundRigidbody_ = nullptr;
    mutable unsigned long long foundAtStructure_ = ~0ull, foundAtBodies_ = ~0ull;

    bool isTrigger_ = false;
    Vector2 offset_;
    PhysicsMaterial2D material_;
    float density_ = 1.0f;
};

}  // namespace vk
