#pragma once
// The panel of a won level: the stars popping in one by one with their sounds, the banner with its
// light sweep, the player's character with the equipped gun, and the buttons: restart, next, three
// stars for a rewarded advert, and on the bonus panel triple coins for one. Next and restart give
// the end-of-level advert policy its turn first; the level controller acts on the channels raised.
// The panel removes itself at the end of its way out.
#include <string>
#include <vector>

#include "hud/EndPanelContinuation.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class CanvasGroup;
class Image;
class RectTransform;
class WinPanelStar;

class UI_WinPanel : public Component {
    VK_COMPONENT(UI_WinPanel)
public:
    Ref<CanvasGroup> ShadowPanel;  // the shade fades through its group
    Ref<RectTransform> ScalableContent;
    Ref<RectTransform> TextBarTransform;
    Ref<RectTransform> DudeTransform;
    Ref<RectTransform> TextBarText_1;
    Ref<RectTransform> TextBarText_2;
    std::vector<Ref<RectTransform>> ButtonsTransforms;
    Ref<RectTransform> ShineTransform;
    Ref<RectTransform> Text3D;
    Ref<Image> Stripes;
    Ref<Image> Background;
    Color StripesBasic = Color::White();
    Color StripesShine = Color::White();
    Color BackgroundBasic = Color::White();
    Color BackgroundShine = Color::White();
    Ref<Image> guyRenderer;
    Ref<Image> gunLeftRenderer;
    Ref<Image> gunRightRenderer;
    Ref<GameObject> SkipButton;
    Ref<GameObject> TripleButton;
    Ref<GameObject> BigContinueButton;
    Ref<GameObject> WatchAdToSpinWheelButton;
    Ref<GameObject> ThinContinueButton;
    std::string prizeWheelPrefab;

    std::vector<Ref<WinPanelStar>> stars;
    int starsCount = 0;
    int coinsCount = 0;

    void Awake() override;
    void Initialize(int stars);
    void InitializeBonus(int coins);
    void DisableSkipButton();
    void DisableTripleRewardButton();
    void EnableWatchAdToSpinWheelButton();
    void DisableOpenPrizeWheelButton();
    void RequestThreeStars();
    void RewardAdWatched();
    void RequestTripleReward();
    void CoinMultiplierAdWatched();
    void OpenPrizeWheel();
    void RestartButtonPressed();
    void NextButtonPressed();
    void OnDiscountPanelClosedOnRestartLevel();
    void OnDiscountPanelClosedOnNextLevel();
    void AnimateOUT();

    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    void SetStartingLook();
    void ShowCurrentSkin();
    void AnimateIn();
    void ReportFinishedGame();
    void Continue(bool restart);
    void WatchRewarded(const char* context, void (UI_WinPanel::*handler)());
    void ClearRewardedHandler();
    void SetBarNumber(int coins);
    void ShowLevelNumber();
    Routine PlayStarSound(std::string sound, float delay);

    EndPanelContinuation continuation_;
    bool pressed_ = false;  // one continuation per panel
    bool leaving_ = false;
    bool wheelSlotTaken_ = false;
    int adHandler_ = 0;
};

}  // namespace vk
