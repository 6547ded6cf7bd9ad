#pragma once
// The stars won over both modes, shown in the main menu's top bar (they open worlds and modes).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Text;

class TotalStarsCounter : public Component {
    VK_COMPONENT(TotalStarsCounter)
public:
    Ref<Text> starsText;

    void OnEnable() override { Refresh(); }
    void Refresh();
    void Reflect(Reflector& r) override;
};

}  // namespace vk
