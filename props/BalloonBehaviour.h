#pragma once
// A balloon: climbs at a steady velocity that nothing but a hard hit can change (so it lifts what
// hangs from it), and pops when something meets it fast enough.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Rigidbody2D;

class BalloonBehaviour : public Component {
    VK_COMPONENT(BalloonBehaviour)
public:
    Vector2 balloonVelocity{0.0f, 1.0f};
    std::string destroyObjectParticles;
    float balloonDestroyVelocityThreshold = 2.0f;
    Ref<Rigidbody2D> _rgBody;

    void DestroyBalloon();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    bool popped_ = false;
};

}  // namespace vk
