#pragma once
// A label showing "<stars collected>/<stars possible>" over the listed modes.
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Text;

class ModeStarsCounter : public Component {
    VK_COMPONENT(ModeStarsCounter)
public:
    Ref<Text> starsText;
    std::vector<GameMode> gameModesToSearch;

    void Reflect(Reflector& r) override;
    void Start() override;

    // "{collected}/{possible}": stars earned in those modes over their catalogues' level count × 3.
    static std::string StarsLabel(const std::vector<GameMode>& modes);
};

}  // namespace vk
