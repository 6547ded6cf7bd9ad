#pragma once
// A countdown label: from startValue down to 1, one number per countTime / startValue seconds of
// real time, so the whole count takes countTime. The last number shown is 1.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Text;

class Counter : public Component {
    VK_COMPONENT(Counter)
public:
    int startValue = 3;
    float countTime = 3.0f;
    Ref<Text> targetText;  // its own Text when not set

    int value = 0;
    float time = 0.0f;  // seconds per step

    void Start() override;
    void Reflect(Reflector& r) override;

private:
    Routine CountDown();
    void Show();
};

}  // namespace vk
