#pragma once
// Takes the blasts that reach an armoured figure: the first strips all its armour and leaves it
// standing; only a blast on a bare figure kills it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class EnemyController;
class EnemyProtectionManager;

class KevlarEnemyExplosionController : public Component {
    VK_COMPONENT(KevlarEnemyExplosionController)
public:
    Ref<EnemyController> enemyController;
    Ref<EnemyProtectionManager> protectionController;

    void OnExplosion();

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
