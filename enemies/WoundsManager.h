#pragma once
// Every wound area of a figure, shown or hidden together.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class EnemyWound;

class WoundsManager : public Component {
    VK_COMPONENT(WoundsManager)
public:
    std::vector<Ref<EnemyWound>> wounds;

    void EnableWounds(bool withParticles);
    void DisableWounds();
    void SetReactionOnBullet(bool react);

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
