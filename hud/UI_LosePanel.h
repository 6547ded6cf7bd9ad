#pragma once
// The panel of a lost level: restart, and skipping the level for a rewarded advert. When no advert
// is ready the skip button gives way to a line saying so. The back key closes the panel without
// restarting (the HUD's buttons stay). Restart gives the end-of-level advert policy its turn first.
#include <vector>

#include "core/LoseType.h"
#include "hud/EndPanelContinuation.h"
#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class CanvasGroup;
class RectTransform;

class UI_LosePanel : public Component, public IBackAction {
    VK_COMPONENT(UI_LosePanel)
public:
    Ref<CanvasGroup> ShadowPanel;
    Ref<RectTransform> ScalableContent;
    std::vector<Ref<RectTransform>> ButtonsTransforms;  // the first one is the skip button
    Ref<RectTransform> Text_1;
    Ref<RectTransform> Text_2;
    Ref<GameObject> noAdvertNote;  // shown in place of the skip button when no advert is ready
    LoseType loseType = LoseType::NoAmmo;

    void Awake() override;
    void Initialize();
    void DisableSkipButton();
    void skipButtonPressed();
    void OnRewaredAdWatched();
    void restartButtonPressed();
    void OnDiscountPanelClosed();
    void OnBackAction() override;
    void AnimateOUT();

    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    GameObject* SkipButton() const;
    void StopBackKey();
    void ClearRewardedHandler();

    EndPanelContinuation continuation_;
    bool pressed_ = false;
    bool leaving_ = false;
    bool registered_ = false;
    int adHandler_ = 0;
};

}  // namespace vk
