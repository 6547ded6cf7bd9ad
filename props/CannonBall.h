#pragma once
// A cannonball: flies until anything enters its trigger, then bursts, throwing what is near away
// from it and telling every Explodable in reach. Its effects are left behind to finish.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Camera;
class ParticleSystem;
class Rigidbody2D;

class CannonBall : public Component {
    VK_COMPONENT(CannonBall)
public:
    float explosionRange = 1.5f;
    float explosionForce = 10.0f;
    Ref<ParticleSystem> explosionParticles;
    Ref<ParticleSystem> trailParticles;
    Ref<Rigidbody2D> rigidbody;
    bool exploaded = false;
    Ref<Camera> camera;

    void Explode();
    void SetVelocity(float vel);
    void DetachParticles();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
