#pragma once
// A TNT crate. A bullet (or a hard knock, if it is touchy) sets it off; its blast pushes what is
// near and tells every Explodable in reach, which is how one crate sets off the next. It goes off
// once, however many blasts reach it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class GameObject;
class Rigidbody2D;

class ExplosionBox : public Component {
    VK_COMPONENT(ExplosionBox)
public:
    static constexpr float kEffectLifetime = 2.0f;

    Ref<Rigidbody2D> physicalBody;
    float explosionRadius = 2.0f;
    float explosionPower = 5000.0f;
    bool canExplodeByCollsion = true;
    float explodingVelocityThreshold = 3.0f;
    bool exploding = false;
    Vector2 colliderEdge;
    std::string explosionTemplate;

    void Explode();
    static bool IsObjectAffectedByExplosion(const GameObject& object);
    void SpawnExplosion();
    bool AdjustColliderSizeToSpriteSize();

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
