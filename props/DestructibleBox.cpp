/*
 * Breaks a box and leaves particles in its place. OnCollisionEnter2D merely decides whether a
 * contact is enough, while DestroyBox does the work and can also be called by name through the
 * reflector, so destroyed_ guards both routes.
 */
#include "props/DestructibleBox.h"

#include "core/GameActions.h"
#include "core/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision2D.h"
#include "props/BoxColliderFit.h"
#include "props/PropEffects.h"

namespace vk {

VK_REGISTER_COMPONENT(DestructibleBox);

void DestructibleBox::Reflect(Reflector& r) {
    r.Field("colliderEdge", colliderEdge);
    r.Field("destroyVelocityThreshold", destroyVelocityThreshold);
    r.Field("destructionParticles", destructionParticles);
    r.Method("DestroyBox", [this] { DestroyBox(); });
    r.Method("AdjustColliderSizeToSpriteSize", [this] { AdjustColliderSizeToSpriteSize(); });
}

void DestructibleBox::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject) return;
    // A bullet counts at any speed. Otherwise the speed of the two bodies relative to each other
    // decides, so a box landing at 10 breaks just like one struck at 10.
    if (collision.gameObject->layer == GameData::BULLET_LAYER() ||
        collision.relativeVelocity.Magnitude() >= destroyVelocityThreshold)
        DestroyBox();
}

void DestructibleBox::DestroyBox() {
    if (destroyed_) return;
    destroyed_ = true;
    PropEffects::Play("snd_wood_chest_destroy");
    // Copied first, so that spawning the particles does not need the transform after Destroy.
    const Vector2 at = transform().position();
    Runtime::Current().Destroy(&gameObject());
    PropEffects::Spawn(destructionParticles, at);
    GameActions::OnBoxDestroyed.Invoke();
}

bool DestructibleBox::AdjustColliderSizeToSpriteSize() {
    return BoxColliderFit::FitToSprite(gameObject(), colliderEdge);
}

}  // namespace vk
