/*
 * Detonates a crate on a contact or on a call to Explode. OnCollisionEnter2D filters the contacts;
 * Explode runs the shared blast with this crate's radius and power, requests the crate's removal,
 * spawns the effect and notifies the GameActions listeners. The exploding flag ties these routes
 * together and ends chains that lead back to the same crate.
 */
#include "props/ExplosionBox.h"

#include "core/Explosion.h"
#include "core/GameActions.h"
#include "core/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "props/BoxColliderFit.h"
#include "props/PropEffects.h"

namespace vk {

VK_REGISTER_COMPONENT(ExplosionBox);

void ExplosionBox::Reflect(Reflector& r) {
    r.Field("explosionRadius", explosionRadius);
    r.Field("explosionPower", explosionPower);
    r.Field("canExplodeByCollsion", canExplodeByCollsion);
    r.Field("explodingVelocityThreshold", explodingVelocityThreshold);
    r.Field("colliderEdge", colliderEdge);
    r.Field("explosionTemplate", explosionTemplate);
    r.Method("Explode", [this] { Explode(); });
    r.Method("AdjustColliderSizeToSpriteSize", [this] { AdjustColliderSizeToSpriteSize(); });
}

void ExplosionBox::Awake() {
    physicalBody = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
}

void ExplosionBox::OnCollisionEnter2D(const Collision2D& collision) {
    // With canExplodeByCollsion off, bullets are ignored here too; Explode can still be called
    // directly.
    if (!canExplodeByCollsion || !collision.gameObject) return;
    const GameObject& other = *collision.gameObject;
    if (other.layer == GameData::BULLET_LAYER()) {
        Explode();
        return;
    }
    // A grenade's knock does not count, however fast it comes. For others the threshold is
    // inclusive, so 3.0 is enough by default.
    if (collision.relativeVelocity.Magnitude() >= explodingVelocityThreshold &&
        other.layer != GameData::GRENADE_LAYER())
        Explode();
}

void ExplosionBox::Explode() {
    if (exploding) return;
    PropEffects::Play("snd_tnt_explode");
    // Must be set before the blast: a neighbouring crate it sets off can blast back at this one
    // while the call is still running, and the guard above then stops the loop.
    exploding = true;
    Explosion::Settings blast;
    blast.centre = transform().position();
    blast.radius = explosionRadius;
    blast.power = explosionPower;
    blast.pushes = IsObjectAffectedByExplosion;
    Explosion::Blast(blast);
    Runtime::Current().Destroy(&gameObject());
    // Still reads this crate's transform, so the object has to remain usable after the Destroy
    // request.
    SpawnExplosion();
    GameActions::OnBoxExplode.Invoke();
}

// Static, so the blast can take it as a plain function with no crate bound to it.
bool ExplosionBox::IsObjectAffectedByExplosion(const GameObject& object) {
    return Explosion::NotABullet(object);
}

void ExplosionBox::SpawnExplosion() {
    PropEffects::Spawn(explosionTemplate, transform().position(), kEffectLifetime);
}

bool ExplosionBox::AdjustColliderSizeToSpriteSize() {
    return BoxColliderFit::FitToSprite(gameObject(), colliderEdge);
}

}  // namespace vk
