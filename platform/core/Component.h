#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, in the order the runtime calls it:
//   Awake      once, when the component is created on an active object (or when its object first
//              becomes active). Objects instantiated from a template are awoken together after the
//              whole tree exists, so Awake may look up siblings and children.
//   OnEnable   after Awake, and whenever the component or its object becomes enabled/active again.
//   Start      once, before the component's first FixedUpdate or Update.
//   FixedUpdate every physics step (Time::fixedDeltaTime, 0.02 s by default), before the step.
//   contacts   OnCollision*/OnTrigger* after the physics step, never from inside the solver.
//   Update     every frame; waiting routines resume right after it.
//   LateUpdate every frame after all Updates.
//   OnDisable  when disabled or deactivated, and before OnDestroy.
//   OnDestroy  at the end of the frame in which Destroy was called.
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace vk {

class GameObject;
class Transform;
class Reflector;
class Routine;
class RoutineHandle;
struct Collision2D;
class Collider2D;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // The registered type name (templates and event lists use it).
    virtual const char* TypeName() const { return "Component"; }
    // Fields and entry points, for templates, scenes, event lists and saves.
    virtual void Reflect(Reflector&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame calls go to every component; a class that does not override one is noticed
    // at its first call and left out of that loop from then on (as with the stays below).
    virtual void FixedUpdate() { deafTo_ |= kDeafFixedUpdate; }
    virtual void Update() { deafTo_ |= kDeafUpdate; }
    virtual void LateUpdate() { deafTo_ |= kDeafLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    // The stays come every step for every resting contact, so they are left out the same way.
    virtual void OnCollisionStay2D(const Collision2D&) { deafTo_ |= kDeafCollisionStay; }
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) { deafTo_ |= kDeafTriggerStay; }
    virtual void OnTriggerExit2D(Collider2D&) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyRequested_; }
    // When it was attached, among its runtime's components.
    unsigned long long attachOrder() const { return attachSeq_; }
    bool hearsCollisionStay() const { return !(deafTo_ & kDeafCollisionStay); }
    bool hearsTriggerStay() const { return !(deafTo_ & kDeafTriggerStay); }

    // Starts a waiting routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    template <class T>
    Ref<T> SelfRef() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    enum : unsigned char {
        kDeafFixedUpdate = 1,
        kDeafUpdate = 2,
        kDeafLateUpdate = 4,
        kDeafCollisionStay = 8,
        kDeafTriggerStay = 16,
    };
    unsigned char deafTo_ = 0;          // the calls above this component's class does not take
    unsigned long long attachSeq_ = 0;  // order of attachment in its runtime
};

// Declares a component type's registered name inside its class body.
#define VK_COMPONENT(Type)                          \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }                                               \
                                                    \
private:

}  // namespace vk
