#pragma once
// The shop: a full-screen panel of coin packs and no-ads with their store prices, the coin balance
// in its top bar following every change. It slides in from below over a darkening backdrop and
// leaves the same way (close button or back key). At most one is open: opening it again returns it.
#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class CanvasGroup;
class RectTransform;
class Text;

class UI_IAPPanel : public Component, public IBackAction {
    VK_COMPONENT(UI_IAPPanel)
public:
    static constexpr const char* kTemplate = "Prefabs/UI/UI_IAPPanel";
    static constexpr const char* kNotchTemplate = "Prefabs/UI/UI_IAPPanelNotchAdjusted";
    static constexpr float kTopPanelHiddenY = 250.0f;
    static constexpr float kDestroyDelay = 0.6f;

    Ref<CanvasGroup> ShadowPanel;
    Ref<RectTransform> ScalableContent;
    Ref<RectTransform> TopPanel;
    Ref<RectTransform> BackButton;
    Ref<Text> coinsText;
    float ScreenHeight = 0.0f;  // in canvas units, worked out on the first frame

    // The open shop, or a new one; null when the template cannot be built.
    static UI_IAPPanel* CrateIAPPanel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    void OnBackAction() override;
    void UpdateCoins();
    bool Closing() const { return closing_; }

private:
    void Animate(bool in);
    float ComputeScreenHeight() const;
    void SetY(RectTransform* rect, float y);

    bool closing_ = false;
    bool registered_ = false;
};

}  // namespace vk
