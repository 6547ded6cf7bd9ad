#include "hud/Counter.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(Counter);

void Counter::Reflect(Reflector& r) {
    r.Field("startValue", startValue);
    r.Field("countTime", countTime);
    r.Field("targetText", targetText);
}

void Counter::Start() {
    if (!targetText) targetText = Ref<Text>::From(gameObject().GetComponent<Text>());
    value = startValue;
    Show();
    // Nothing to count down from: the label just shows the value (and no step of zero length).
    if (startValue <= 1 || countTime <= 0.0f) return;
    time = countTime / static_cast<float>(startValue);
    StartRoutine(CountDown());
}

Routine Counter::CountDown() {
    while (value > 1) {
        co_await Wait::RealSeconds(time);
        --value;
        Show();
    }
}

void Counter::Show() {
    if (targetText) targetText->SetText(std::to_string(value));
}

}  // namespace vk
