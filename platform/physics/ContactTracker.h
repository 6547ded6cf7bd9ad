#pragma once
// Contact bookkeeping between colliders (physics sources only).
//
// Box2D reports touches per fixture pair, and a collider may have several fixtures, so touches are
// counted per collider pair. While Box2D steps, the listener only counts; after the step Deliver()
// compares each pair with what was last delivered and sends Enter, Stay or Exit. A pair that
// stops and starts touching again between two deliveries (a collider rebuilt after a size change)
// therefore stays in contact instead of leaving and re-entering.
//
// A pair holds strong references to both colliders and their objects until its exit has been
// delivered, so an exit after destruction still has a valid object to report. A collider destroyed
// after the frame's last physics step has its exits sent at the end of that frame (FlushDestroyed),
// so nothing keeps a destroyed object alive into the next frame.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

class Collider2D;
class Component;
class GameObject;
class Runtime;
struct Collision2D;

class ContactTracker final : public b2ContactListener {
public:
    explicit ContactTracker(Runtime& runtime) : runtime_(runtime) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Sends the callbacks of the step just taken.
    void Deliver();
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    // Sends the exits of pairs whose collider was destroyed and forgets those pairs.
    void FlushDestroyed();
    void Clear();
    size_t pairCount() const { return index_.size(); }

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        bool used = false;
        std::uint64_t key = 0;
        std::shared_ptr<Component> a, b;  // the colliders, a with the lower id
        std::shared_ptr<GameObject> objectA, objectB;
        // The objects of the colliders' Rigidbody2D when that is another object (they hear too).
        std::shared_ptr<GameObject> bodyObjectA, bodyObjectB;
        int touching = 0;        // touching fixture pairs now
        bool begun = false;      // a touch began since the last delivery
        bool delivered = false;  // in contact as far as the components know
        bool trigger = false;    // now
        bool deliveredTrigger = false;
        // Snapshot when the touch began, before the solver responded.
        Vector2 velocityA, velocityB;
        int pointCount = 0;
        Vector2 points[b2_maxManifoldPoints];
        float separations[b2_maxManifoldPoints] = {};
        Vector2 normalAB;  // normal from a towards b
        // Per side, the tree version at which nobody on it took stays (of the kind in
        // deafAsTrigger): a component turns deaf once, and none joins without the version moving.
        unsigned long long deafAt[2] = {~0ull, ~0ull};
        bool deafAsTrigger[2] = {false, false};
    };

    Pair* Find(Collider2D* a, Collider2D* b, bool create);
    void Send(size_t slot, Phase phase, bool trigger);
    void SendSide(size_t slot, bool sideA, Phase phase, bool trigger);
    void FillCollision(const Pair& p, bool sideA, Phase phase, Collision2D& out) const;
    void Free(size_t slot);

    Runtime& runtime_;
    std::vector<Pair> pairs_;
    std::vector<size_t> free_;
    std::unordered_map<std::uint64_t, size_t> index_;
    bool delivering_ = false;
    std::vector<std::vector<Component*>> scratch_;  // receivers' components, per nesting level
    size_t scratchDepth_ = 0;
};

}  // namespace vk
