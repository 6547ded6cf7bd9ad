#pragma once
// The armour of a figure: head, body and leg pieces that must be knocked off before the figure can
// be killed. Which parts a level puts on is set with the three switches.
#include <vector>

#include "core/Subject.h"
#include "enemies/ProtectionType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class EnemyProtection;
class SpriteRenderer;

class EnemyProtectionManager : public Component {
    VK_COMPONENT(EnemyProtectionManager)
public:
    static constexpr const char* kHitSound = "snd_knight_hit";
    static inline thread_local Multicast<ProtectionType> OnEnemyProtectionDestroyed;

    std::vector<Ref<EnemyProtection>> enemyProtections;
    std::vector<Ref<SpriteRenderer>> enemyBodySprites;  // drawn only once the armour is gone
    bool destroyAllAfterHit = false;
    bool EnableHeadProtection = true;
    bool EnableBodyProtection = true;
    bool EnableLegsProtection = true;

    bool ProtectionDestroyed() const;

    void OnProtectionHit(ProtectionType type);
    void DestroyProtections();
    void SetProtections(ProtectionType type, bool state);
    void FindEnemyProtections();
    // Puts on the parts the three switches ask for.
    void ApplyProtectionSwitches();

    void Awake() override;
    void Start() override;
    void Reflect(Reflector& r) override;

private:
    void DrawBodySprites(bool draw);
};

}  // namespace vk
