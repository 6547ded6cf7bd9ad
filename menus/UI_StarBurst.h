#pragma once
// A burst of stars flying out from the centre of its element, made each time the object becomes
// active (a mode button opening by stars). The sparks remove themselves when spent.
#include <string>

#include "platform/core/Component.h"

namespace vk {

class UI_StarBurst : public Component {
    VK_COMPONENT(UI_StarBurst)
public:
    std::string sparkSprite = "burst_star";
    std::string flashSprite;  // an optional ring that swells and fades behind the sparks
    int sparks = 14;
    float distance = 260.0f;  // canvas units
    float sparkSize = 64.0f;
    float time = 0.8f;

    void OnEnable() override;
    void Reflect(Reflector& r) override;

private:
    void Spark(float angle, float reach, float spin);
    void Flash();
};

}  // namespace vk
