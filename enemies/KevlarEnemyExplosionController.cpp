/*
 * Spends each blast either on the armour or on the enemy behind it. Awake looks up whichever of
 * the two was not set beforehand.
 */
#include "enemies/KevlarEnemyExplosionController.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyProtectionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(KevlarEnemyExplosionController);

void KevlarEnemyExplosionController::Reflect(Reflector& r) {
    r.Field("enemyController", enemyController);
    r.Field("protectionController", protectionController);
    r.Method("OnExplosion", [this] { OnExplosion(); });
}

void KevlarEnemyExplosionController::Awake() {
    if (!enemyController)
        enemyController =
            Ref<EnemyController>::From(gameObject().GetComponentInChildren<EnemyController>(true));
    if (!protectionController)
        protectionController = Ref<EnemyProtectionManager>::From(
            gameObject().GetComponentInChildren<EnemyProtectionManager>(true));
}

void KevlarEnemyExplosionController::OnExplosion() {
    EnemyProtectionManager* armour = protectionController.get();
    // A figure with no protection manager counts as bare, so its first blast goes to the enemy.
    if (armour && !armour->ProtectionDestroyed()) {
        armour->DestroyProtections();
        // Leaving here keeps one blast from both stripping the armour and killing the figure.
        return;
    }
    EnemyController* enemy = enemyController.get();
    // An enemy that is already dead gets no second explosion.
    if (enemy && !enemy->IsDead()) enemy->OnExplosion();
}

}  // namespace vk
