#pragma once
// Grows the daily bonus panel in from nothing and shrinks it away, fading the backdrop with it;
// the panel's object goes at the end of the way out.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class CanvasGroup;
class RectTransform;

class DailyBonusPanelAnimator : public Component {
    VK_COMPONENT(DailyBonusPanelAnimator)
public:
    static constexpr float kAppearTime = 0.3f;
    static constexpr float kDisappearTime = 0.22f;

    Ref<RectTransform> panelTransform;
    Ref<CanvasGroup> backdrop;  // optional

    void Reflect(Reflector& r) override;

    void Appear();
    // `then` runs once the panel is gone.
    void Disappear(std::function<void()> then);

private:
    void SetProgress(float scale);
};

}  // namespace vk
