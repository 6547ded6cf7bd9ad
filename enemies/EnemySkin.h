#pragma once
// The sprites that make up an enemy figure. Each part is named by its generic sprite name
// ("enemy_head"); a world's atlas maps that name to the world's own picture.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class SpriteAtlas;
class SpriteRenderer;

class EnemySkin : public Component {
    VK_COMPONENT(EnemySkin)
public:
    std::vector<Ref<SpriteRenderer>> skinParts;

    // Parts whose generic name the atlas does not hold keep their picture.
    void SetSkin(const SpriteAtlas* atlas);

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    std::vector<std::string> partNames_;  // the generic names, taken before any swap
};

}  // namespace vk
