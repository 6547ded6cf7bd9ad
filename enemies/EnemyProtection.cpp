/*
 * Turns a bullet's touch on one armour piece into a call to its manager, and switches or breaks
 * the piece when told to. The piece does not break itself: it passes on its type, and the manager
 * calls DestroyProtection back.
 */
#include "enemies/EnemyProtection.h"

#include "enemies/EnemyProtectionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "player/BulletBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(EnemyProtection);

void EnemyProtection::Reflect(Reflector& r) {
    r.Field("_protectionType", _protectionType);
    r.Field("destroyParticles", destroyParticles);
    r.Method("DestroyProtection", [this] { DestroyProtection(); });
    r.Method("SetEnabled", [this](const EventArg& a) { SetEnabled(a.AsBool()); });
}

EnemyProtectionManager* EnemyProtection::ProtectionManager() {
    // Looked up on first need and then kept. While no manager is found, each call searches again
    // and a hit has no effect.
    if (!protectionManager)
        protectionManager =
            Ref<EnemyProtectionManager>::From(gameObject().GetComponentInParent<EnemyProtectionManager>());
    return protectionManager.get();
}

bool EnemyProtection::IsEnable() const {
    return gameObject().activeSelf();
}

void EnemyProtection::SetEnabled(bool enable) {
    // A broken piece cannot be switched back on.
    if (!destroyed) gameObject().SetActive(enable);
}

void EnemyProtection::DestroyProtection() {
    if (destroyed) return;
    gameObject().SetActive(false);
    destroyed = true;
    // Spawned on its own, not under the piece, which has just been switched off.
    if (!destroyParticles.empty()) Templates::Instantiate(destroyParticles, transform().position(), 0.0f);
}

void EnemyProtection::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || destroyed) return;
    if (LayerMask::LayerToName(collision.gameObject->layer) != BulletBehaviour::kLayerName) return;
    if (EnemyProtectionManager* manager = ProtectionManager()) manager->OnProtectionHit(_protectionType);
}

}  // namespace vk
