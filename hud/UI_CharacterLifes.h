#pragma once
// A row of hearts, one per life. Nothing in the game room drives it yet; a mode with lives sets the
// count and spends hearts as the character is hit.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class UI_Heart;

class UI_CharacterLifes : public Component {
    VK_COMPONENT(UI_CharacterLifes)
public:
    std::string heartPrefab = "Prefabs/UI/UI_Heart";
    float heartSpacing = 72.0f;  // without a layout group on this object

    // Rebuilds the row with `count` unused hearts.
    void SetHeartsCount(int count);
    // Greys out the last heart not yet used; nothing when all are used.
    void UseHeart();
    int LifesLeft() const;
    const std::vector<Ref<UI_Heart>>& Hearts() const { return hearts_; }

    void Reflect(Reflector& r) override;

private:
    std::vector<Ref<UI_Heart>> hearts_;
};

}  // namespace vk
