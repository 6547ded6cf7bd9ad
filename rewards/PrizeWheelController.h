#pragma once
// A prize wheel pop-up: eight segments of coins and skins (and, on the normal wheel, the mega
// bonus that opens a bonus wheel). One spin per wheel, paid with coins in the skins menu or by a
// rewarded advert at the end of a level and from the win panel. Where the disc stops decides the
// prize; the prize panel shows it and the wheel grants it when the player confirms. A skin the
// player already owns is paid out in coins by its grade.
#include <string>
#include <vector>

#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "rewards/PrizePool.h"

namespace vk {

class Button;
class CanvasGroup;
class PrizePanelController;
class PrizeWheelElement;
class PrizeWheelSpinButton;
class PrizeWheelSpinning;
class SkinData;
class SkinsMenu;
class Text;

class PrizeWheelController : public Component, public IBackAction {
    VK_COMPONENT(PrizeWheelController)
public:
    static constexpr const char* kTemplate = "Prefabs/UI/PrizeWheel/PrizeWheel";
    static constexpr float kMusicVolume = 0.37f, kMusicLowPass = 1610.0f;
    static constexpr float kMusicFreeLowPass = 5000.0f;

    bool isBonusWheel = false;
    int multiplier = 2;
    float buttonWaitingTime = 3.0f;
    std::string prizePool = PrizePool::kAssetPath;
    std::string coinsWheelElement, gunWheelElement, skinWheelElement, bonusWheelElement;
    std::string coinsWheelElementBonus, gunWheelElementBonus, skinWheelElementBonus;
    std::string BonusWheelController;  // template of the bonus wheel
    Ref<GameObject> wheelElementsContainer;
    Ref<GameObject> closeButton;
    Ref<GameObject> noThanksButton;
    Ref<Text> countdownText;
    Ref<PrizeWheelSpinButton> spinButton;
    std::string prizePanel, prizePanelCoins;  // templates of the prize panel
    Ref<CanvasGroup> ShadowPanel;
    Ref<GameObject> ScalableContent;
    Ref<GameObject> WheelUI;
    Ref<GameObject> MegaBonus;

    PrizePool pool;
    std::vector<SkinData*> skinsList;
    std::vector<SkinData*> gunsList;
    std::vector<PrizeWheelElement*> prizeWheelElements;  // layout order
    PrizeWheelElement* selectedPrizeWheelElement = nullptr;
    int currencyAmountToClaim = 0;
    bool applyMultiplier = false;
    bool spinAfterAd = false;
    Ref<PrizePanelController> prizeInstance;
    Ref<SkinsMenu> skinsMenu;
    Ref<PrizeWheelSpinning> spinningController;

    // Opens a wheel from its template; null (logged) when the template is missing.
    static PrizeWheelController* Open(const std::string& path = kTemplate);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetAsEndLevelPanel();
    void SetSpinPrice(int price, bool isAd);
    void SetSpinningAfterAd();
    // The spin button: coins or an advert, as the wheel was set up.
    void OnSpinButtonPressed();
    void SpinTheWheelOnButtonPressed();
    void SpinAfterAd();
    void CloseWheelPanel();
    void OnBackAction() override { CloseWheelPanel(); }
    // From the prize panel.
    void OnClaimRewardPressed(bool isDuplicate);
    void OnDoubleRewardPressed();
    // From the disc when it stops.
    void FindSelectedElement();
    int GetDuplicateSkinValue(const SkinData* duplicateSkin) const;
    void BounceWheel();
    bool spun() const { return spun_; }
    bool claimed() const { return claimed_; }

    void Reflect(Reflector& r) override;

private:
    void BuildPools();
    void GenerateWheelElements();
    void PositionWheelElements();
    PrizeWheelElement* AddElement(const std::string& templatePath);
    SkinData* GetRandomSkinFromPool(std::vector<SkinData*>& list);
    void AnimateIn();
    void AnimateOut(float delay);
    void SpinWheel();
    void OnRewardSelected(PrizeWheelElement* element);
    void OnDoubleRewardWatched();
    void ClearAdHandlers();
    Routine IdleHighlight();
    Routine MegaBonusThenBonusWheel();

    RoutineHandle idleHighlight_;
    bool registered_ = false;
    bool spun_ = false;
    bool claimed_ = false;
    bool closing_ = false;
    bool spinAfterAdAction_ = false;
    bool counting_ = false;
    float countdownLeft_ = 0.0f;
    int spinAdHandler_ = 0;
    int doubleAdHandler_ = 0;
};

}  // namespace vk
