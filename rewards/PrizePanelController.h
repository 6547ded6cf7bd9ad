#pragma once
// The pop-up that reveals one prize: a skin framed by its grade or an amount of coins. A skin the
// player already owns is greyed out, stamped, slid away and replaced by the coins paid instead.
// Confirming hands back to whoever opened it: the prize wheel, or an action the opener gave.
#include <functional>
#include <string>

#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class CanvasGroup;
class Image;
class SkinData;
class Text;

class PrizePanelController : public Component, public IBackAction {
    VK_COMPONENT(PrizePanelController)
public:
    static constexpr float kSlideDepth = -300.0f, kCoinRise = 50.0f;

    std::string bronzeBg, silverBg, goldenBg;  // sprites of the panel by grade
    Color bronzeColor = Color::White(), silverColor = Color::White(), goldenColor = Color::White();
    Ref<CanvasGroup> ShadowPanel;
    Ref<GameObject> ScalableContent;  // its image is the background
    Ref<Text> PrizeText;
    Ref<Image> SkinImage;
    Ref<Image> GunImage;
    Ref<Text> CoinsAmounText;
    std::string BrighterCoin;
    Ref<GameObject> DuplicateText;
    Ref<GameObject> CuttingMask;
    Ref<Image> CoinsImage;
    Ref<GameObject> SkinButton;
    Ref<GameObject> ADButtons;

    bool isDuplicate = false;
    float startingRot = 0.0f;
    bool overrideOkButtonAction = false;
    std::function<void()> overriddenOkButtonAction;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeAsSkin(const SkinData* skin);
    void InitializeAsCoins(int amount);
    void SetDuplicate(int coins);
    void CoinsTween(int value) { UpdateCoinAmount(value); }
    void UpdateCoinAmount(int coins);
    void AnimatePanel(bool animateIn);
    void FadeBackground(bool fadesIn);
    void PopPanel(bool popsIn);
    void HideAdButton();
    void OverrideOkButtonAction(std::function<void()> action);
    void OnOkButtonPressed();
    void OnAdButtonPressed();
    void OnBackAction() override;

    void Reflect(Reflector& r) override;

private:
    void DuplicateSequence();
    void StampLabel();
    void Unregister();

    bool registered_ = false;
    bool leaving_ = false;
};

}  // namespace vk
