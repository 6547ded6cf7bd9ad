#pragma once
// One piece of armour on a figure: a solid collider that bullets bounce off. The first bullet to
// touch it tells the figure's EnemyProtectionManager, which knocks off this piece (or all of them).
#include <string>

#include "enemies/ProtectionType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class EnemyProtectionManager;

class EnemyProtection : public Component {
    VK_COMPONENT(EnemyProtection)
public:
    bool destroyed = false;
    ProtectionType _protectionType = ProtectionType::Body;
    std::string destroyParticles;  // template spawned where the piece breaks; empty for none
    Ref<EnemyProtectionManager> protectionManager;

    bool Destroyed() const { return destroyed; }
    ProtectionType GetProtectionType() const { return _protectionType; }
    EnemyProtectionManager* ProtectionManager();
    bool IsEnable() const;

    void SetEnabled(bool enable);
    void DestroyProtection();

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
