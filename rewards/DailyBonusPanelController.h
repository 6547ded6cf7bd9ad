#pragma once
// The daily bonus panel: fifteen days of the table (collected, today, to come), the coin balance,
// and two buttons. On the main panel: double today's coins for an advert, or claim. On the
// missed-days panel: claim the next day's reward for an advert, or let it go. A gun or body skin
// is unlocked and revealed; one the player owns already pays its refund in coins instead.
// The back key presses the lower button (claim, or no thanks), so a reward is never dropped by it.
#include <functional>
#include <string>
#include <vector>

#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "rewards/DailyBonusRewardData.h"

namespace vk {

class DailyBonusButtonController;
class DailyBonusPanelAnimator;
class DailyBonusRewardGridElement;
class Image;
class RectTransform;
class SkinData;
class Text;

class DailyBonusPanelController : public Component, public IBackAction {
    VK_COMPONENT(DailyBonusPanelController)
public:
    static constexpr float kButtonsDelay = 0.5f;
    static constexpr float kLowerButtonDelay = 3.0f;
    static constexpr float kAdCheckInterval = 0.5f;
    static constexpr float kCloseAfterAdDelay = 1.0f;

    std::string rewardGridElementPrefab;
    std::string watchAdToClaimRewardButtonPrefab;
    std::string watchAdToDoublePrizeButtonPrefab;
    std::string claimRewardButtonPrefab;
    std::string cancelButtonPrefab;
    // Coins paid for a skin already owned, by grade (common, silver, golden).
    std::vector<int> refundAmounts;

    // Found by name when connected.
    Ref<RectTransform> upperButtonOriginPoint;
    Ref<RectTransform> lowerButtonOriginPoint;
    Ref<Text> moneyCounter;
    Ref<Text> dayNumber;
    Ref<RectTransform> rewardsGrid;
    Ref<Text> hintText;  // what the panel offers, in a line
    Ref<DailyBonusPanelAnimator> animator;
    // The skin reveal: its root, the preview, the title and the coins line.
    Ref<GameObject> reveal;
    Ref<Image> revealImage;
    Ref<Text> revealTitle;
    Ref<Text> revealCoins;

    std::vector<DailyBonusRewardData> rewardsData;
    DailyBonusRewardData rewardToGrant;
    Ref<DailyBonusButtonController> upperButtonInstance;
    Ref<DailyBonusButtonController> lowerButtonInstance;
    std::function<void()> OnPanelDisappear;
    // A development preview: the buttons close the panel and pay nothing.
    bool preview = false;

    void Reflect(Reflector& r) override;
    void OnDestroy() override;
    void OnBackAction() override;

    void DefineConnections();
    void UpdateCurrenciesMiniCounter();
    void SetDayNumber(int day);
    void SetRewardsDataAndInitializeGrid(const std::vector<DailyBonusRewardData>& rewards, int dayBegin,
                                         int daysPassed);
    void SetRewardsDataAndInitalizeGridInSupplementaryPanel(const std::vector<DailyBonusRewardData>& rewards,
                                                            int dayBegin, int daysCollected);
    void SpawnPanelButtons(bool isTodayRewardSkinOrGun);
    void SpawnSupplementaryPanelButtons();
    // True when the skin reveal took over (it closes the panel when confirmed).
    bool GrantReward(const DailyBonusRewardData& reward);
    int GetDuplicateSkinValue(const SkinData& skin) const;
    void AppearPanel();
    void DisappearPanel();
    void DisappearPanel(float delay);

    void OnWatchAdToDoublePrizeButtonPressed();
    void OnClaimRewardButtonPressed();
    void OnWatchAdToClaimRewardButtonPressed();
    void OnCancelButtonPressed();
    void OnAdWatchedToDoublePrizeAction();
    void OnAdWatchedToClaimRewardAction();
    void OnPrizePanelClosed();

    bool Claimed() const { return claimed_; }
    const std::vector<DailyBonusRewardGridElement*>& Cells() const { return cells_; }

private:
    DailyBonusButtonController* SpawnButton(const std::string& prefab, Ref<RectTransform>& origin,
                                            std::function<void()> action);
    Routine ShowButtons(bool withAdButton);
    Routine DisappearAfter(float delay);
    void ClearGrid();
    void SetHint(const char* section);
    void AddCell(const DailyBonusRewardData& reward, int day, int state);
    void ShowReveal(const SkinData* skin, const std::string& name, int coins);
    void AskForAd(const char* context, std::function<void()> onReward);
    void StopWaitingForAd();
    // Takes the one claim of this panel; false when it was taken already.
    bool TakeClaim();

    std::vector<DailyBonusRewardGridElement*> cells_;
    int adHandler_ = 0;
    int adClosedHandler_ = 0;
    bool claimed_ = false;
    bool closing_ = false;
    bool registered_ = false;
};

}  // namespace vk
