#pragma once
// The physics subsystem of a runtime: owns the Box2D world and runs one physics step per fixed
// step of the frame loop. Components reach it through PhysicsWorld::Of(runtime); Physics2D's
// static functions use the current runtime's world.
//
// One physics step (FixedStep, after every component's FixedUpdate):
//   1. take out the shapes and bodies of objects destroyed earlier in the frame (they go for good
//      at its end); build pending collider shapes and joints; push transforms that scripts moved
//      to their bodies; apply MovePosition targets and area forces;
//   2. step Box2D (contacts are only recorded while it runs);
//   3. pull the bodies' poses into their transforms;
//   4. break overloaded joints (OnJointBreak2D);
//   5. deliver contact and trigger callbacks to live components of both objects: Enter once when
//      two colliders start touching, Stay every later step while they touch (not while both bodies
//      sleep), Exit once when they stop, also when one is disabled or destroyed (a collider
//      destroyed after the frame's last step has its exits sent in EndFrame). Handlers may
//      create, destroy or move anything.
//
// Box2D's world remembers what it held: its broad phase hands out proxy ids from a free list, and
// new contacts are made, ordered and given their two sides by those ids. A world that has held a
// scene would therefore solve the next one's contacts in another order than a new world (and the
// contact tracker's reused slots would send their callbacks in another order), so a level would
// play out differently after another level than on its own. When a scene change leaves nothing
// physical behind, both start anew, so every scene plays as the first one of the process.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/PhysicsLayers.h"

class b2Body;
class b2World;

namespace vk {

class Runtime;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class Effector2D;
class ContactTracker;
class LayerCollisionFilter;
class PhysicsDestructionListener;

class PhysicsWorld final : public Subsystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The runtime's world, created on first use.
    static PhysicsWorld& Of(Runtime& runtime);
    static PhysicsWorld& Current();

    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    // The layer collision matrix of this world (starts as PhysicsLayers' defaults).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    std::uint32_t GetLayerCollisionMask(int layer) const;
    bool LayersCollide(int layerA, int layerB) const;

    // Builds pending shapes and joints and pushes moved transforms to their bodies.
    void SyncTransforms();

    void FixedStep(float dt) override;
    void EndFrame() override;
    // A new Box2D world and contact tracker when nothing physical outlived the old scene (above).
    void SceneUnloaded() override;
    int Order() const override { return -100; }

    // --- engine internals (components, queries, tests) ---
    Runtime& runtime() const { return runtime_; }
    b2World& box2d() { return *world_; }
    b2Body* groundBody() const { return ground_; }
    ContactTracker& contacts() { return *contacts_; }
    const ContactTracker& contacts() const { return *contacts_; }
    // True while Box2D steps: the world is locked.
    bool stepping() const { return stepping_; }
    // Wall-clock nanoseconds spent inside Box2D's own step since the world was made (profiling).
    std::int64_t box2dStepNanoseconds() const { return box2dStepNs_; }

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void MarkColliderDirty(Collider2D& c);
    void MarkMassDirty(Rigidbody2D& rb);
    // A fixture of `body` was reshaped: its broad-phase boxes are refreshed before the step.
    void MarkProxiesStale(b2Body& body);
    void ForgetStaleProxies(b2Body& body);  // before `body` is destroyed
    void AddJoint(Joint2D& j);
    void RemoveJoint(Joint2D& j);
    void MarkJointDirty(Joint2D& j);
    void AddEffector(Effector2D& e);
    void RemoveEffector(Effector2D& e);
    // Colliders and joints that must look again for the body they belong to (a body came or went).
    void ReattachAround(Rigidbody2D& rb);

    const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
    // Counts bodies made and unmade: with the runtime's structure version, it tells when the
    // nearest body above a collider may have changed.
    unsigned long long bodiesVersion() const { return bodiesVersion_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    // Builds pending shapes, masses and joints now instead of at the next step.
    void FlushPending() { FlushDirty(false); }

private:
    void StartBox2DWorld(Vector2 gravity);
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T& item);
    // `beforeStep`: Box2D steps next, and refits the boxes of every awake body itself.
    void FlushDirty(bool beforeStep);
    void RetireDestroyed();
    void PushTransforms(bool beforeStep);
    void ApplyMoves(float dt);
    void RestoreMoves();
    void ApplyEffectors();
    void PullPoses();
    void BreakJoints(float dt);

    Runtime& runtime_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<LayerCollisionFilter> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<PhysicsDestructionListener> destruction_;
    b2Body* ground_ = nullptr;
    std::uint32_t matrix_[PhysicsLayers::kCount];
    bool matrixChanged_ = false;
    bool stepping_ = false;
    std::int64_t box2dStepNs_ = 0;
    bool orderDirty_ = false;
    unsigned long long bodiesVersion_ = 0;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Effector2D*> effectors_;
    std::vector<Collider2D*> dirtyColliders_;
    std::vector<Rigidbody2D*> massDirty_;
    std::vector<b2Body*> staleProxies_;
    std::vector<Joint2D*> dirtyJoints_;
    std::vector<Rigidbody2D*> effectorScratch_;
};

}  // namespace vk
