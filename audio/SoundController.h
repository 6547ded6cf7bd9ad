#pragma once
// Marker on each pooled effect channel: remembers whether the last sound asked to outlive its scene.
#include "platform/core/Component.h"

namespace vk {

class SoundController : public Component {
    VK_COMPONENT(SoundController)
public:
    bool multipleScenes = false;

    void SetMultipleScenes(bool b) { multipleScenes = b; }
    bool IfMultipleScenes() const { return multipleScenes; }

    void Reflect(Reflector& r) override;
};

}  // namespace vk
