#pragma once
// Dresses every enemy of the scene in the current world's looks.
#include <string>

#include "platform/core/Component.h"

namespace vk {

class EnemiesSkinsSetter : public Component {
    VK_COMPONENT(EnemiesSkinsSetter)
public:
    std::string enemiesAtlases = "Prefabs/Enemies/EnemyAtlasesList";  // asset path

    void SetEnemiesSkins(int worldId);
    void Reflect(Reflector& r) override;
};

}  // namespace vk
