#pragma once
// The panel of a lost level: restart, and skipping the level for a rewarded advert. It animates in
// and out through the CanvasPanelAnimation on its object; the back key closes it without
// restarting (the HUD's buttons stay). Restart gives the end-of-level advert policy its turn first.
#include "core/LoseType.h"
#include "hud/EndPanelContinuation.h"
#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class CanvasPanelAnimation;

class UI_LosePanel : public Component, public IBackAction {
    VK_COMPONENT(UI_LosePanel)
public:
    Ref<GameObject> skipButton;  // the first of the panel's buttons
    LoseType loseType = LoseType::NoAmmo;

    void Awake() override;
    void Initialize();
    void DisableSkipButton();
    void skipButtonPressed();
    void OnRewaredAdWatched();
    void restartButtonPressed();
    void OnBackAction() override;
    void AnimateOUT();

    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    void StopBackKey();

    Ref<CanvasPanelAnimation> animation_;
    EndPanelContinuation continuation_;
    bool pressed_ = false;
    bool registered_ = false;
    int adHandler_ = 0;
};

}  // namespace vk
