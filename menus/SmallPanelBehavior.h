#pragma once
// A small pop-up panel (trophies, descriptions): Open shades the background in and pops the panel
// out of nothing; Close, or the back key, shrinks it away and then hides or destroys the object.
#include "menus/IBackAction.h"
#include "platform/core/Component.h"

namespace vk {

class Image;
class RectTransform;

class SmallPanelBehavior : public Component, public IBackAction {
    VK_COMPONENT(SmallPanelBehavior)
public:
    enum class CloseType { Destroy = 0, Disable = 1 };

    static constexpr float kBackgroundAlpha = 0.8f;

    CloseType closeType = CloseType::Destroy;
    Ref<Image> backgroundImage;
    Ref<RectTransform> panelTransform;

    void Start() override;
    void Reflect(Reflector& r) override;

    void Open();
    void Close();
    void OnBackAction() override { Close(); }

private:
    void SetBackgroundAlpha(float alpha);
    void SetPanelScale(float scale);
};

}  // namespace vk
