#pragma once
// Spawns an effect at a given pose (scene events call Emmit).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vk {

class HitEmmiter : public Component {
    VK_COMPONENT(HitEmmiter)
public:
    std::string emmitTemplate;  // may be empty: then nothing is spawned

    // The spawned effect, or null.
    GameObject* Emmit(Vector2 position, float rotation);
    void Reflect(Reflector& r) override;
};

}  // namespace vk
