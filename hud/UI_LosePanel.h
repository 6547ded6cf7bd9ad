#pragma once
// The panel of a lost level: restart, and skipping the level for a rewarded advert. The back key
// closes it without restarting.
#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class UI_LosePanel : public Component, public IBackAction {
    VK_COMPONENT(UI_LosePanel)
public:
    Ref<GameObject> skipButton;  // the first of the panel's buttons
    int loseType = 0;            // EndPanelsFactory::LoseType

    void Awake() override;
    void Initialize();
    void DisableSkipButton();
    void skipButtonPressed();
    void OnRewaredAdWatched();
    void restartButtonPressed();
    void OnBackAction() override;

    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    bool pressed_ = false;
    int adHandler_ = 0;
};

}  // namespace vk
