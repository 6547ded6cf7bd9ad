#pragma once
// A thrown shot: bounces about under gravity and blows up when its fuse runs out (a number floats
// above it) or, contact-fused, at its first hard contact. A cluster bursts into contact-fused
// fragments. Every live one is counted so the level session knows shots are still in flight.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Camera;
class GrenadeCountdown;
class Rigidbody2D;
struct Collision2D;

class GrenadeBehaviour : public Component {
    VK_COMPONENT(GrenadeBehaviour)
public:
    static inline thread_local int GRENADES_EXISTS = 0;
    // A contact-fused shot ignores its thrower and other shots this long after the throw.
    static constexpr float SAFE_CONTACT_AGE = 0.5f;
    static constexpr float FRAGMENT_MODIFIER = 0.3f;
    static constexpr float FRAGMENT_PUSH = 0.1f;
    static constexpr float FRAGMENT_OFFSET = 0.5f;
    static constexpr float EFFECT_LIFETIME = 2.0f;

    float timeToExplode = 3.0f;
    float timeLeftToExplode = 0.0f;
    Ref<Rigidbody2D> physicalBody;
    bool exploding = false;
    float explosionRadius = 2.0f;
    float explosionPower = 5000.0f;
    float throwRotationSpeed = 180.0f;
    std::string explosionTemplate;         // template path, or empty
    std::string grenadeCountdownTemplate;  // the floating fuse number
    Ref<GameObject> counter;
    std::string grenadeTemplate;  // the cluster fragment
    bool explodeByCollsion = false;
    bool ClusterExplode = false;
    bool ClusterFragment = false;
    int ClusterNumber = 0;
    Ref<GrenadeCountdown> grenadeCountdown;
    Ref<Camera> camera;

    float TimeLeftToExplode() const { return timeLeftToExplode; }
    Rigidbody2D* PhysicalBody() const { return physicalBody.get(); }

    void ThrowGrenade(Vector2 throwForce);
    void Explode();
    void setAsFragment(const GrenadeBehaviour& parentGrenade, float modifier);
    void ApplyExplosionForce(GameObject& pushable, float explosionForce) const;
    static bool IsObjectAffectedByExplosion(const GameObject& object);
    // False for what a grenade blast must not tell: cluster fragments.
    static bool IsToldOfExplosion(const GameObject& object);
    void SpawnExplosionVFX();
    void SetCounterActive(bool active);
    void OnAnotherGrenadeExplosion() { Explode(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    void SpawnFragments();
    // The contact fuse's rule for a contact that does not change the path; true when the contact
    // came too early (the shot's age) and would set the fuse off later.
    bool ContactFuse(const Collision2D& collision);
    void DestroyGrenade();
    float Age() const { return timeToExplode - timeLeftToExplode; }
    bool counted_ = false;
};

}  // namespace vk
