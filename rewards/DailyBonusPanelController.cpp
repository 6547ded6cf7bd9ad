/*
 * Runs an open daily bonus panel: it fills the reward grid, offers the buttons, pays the reward
 * and closes. The creator calls DefineConnections first, then one of the two grid fillers, which
 * also sets rewardToGrant, then AppearPanel and the matching button spawner. Each press or watched
 * advert passes through TakeClaim, so a panel pays at most once. GrantReward tells its caller
 * whether the reveal has taken over the closing. All ways of closing meet in DisappearPanel, which
 * sets closing_ and drops the advert handlers.
 */
#include "rewards/DailyBonusPanelController.h"

#include "ads/AdsController.h"
#include "analytics/YandexAnalyticsController.h"
#include "audio/AudioController.h"
#include "localization/LanguageController.h"
#include "localization/StringFormater.h"
#include "localization/StringIds.h"
#include "menus/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"
#include "profile/UserPreferences.h"
#include "rewards/DailyBonusButtonController.h"
#include "rewards/DailyBonusPanelAnimator.h"
#include "rewards/DailyBonusRewardGridElement.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_REGISTER_COMPONENT(DailyBonusPanelController);

namespace {
// AddCell takes these as an int and draws anything other than the first two as faded.
enum CellState { kCollected, kHighlighted, kFaded };

void PlayButtonSound() {
    // Checked before instance() so that the audio controller is not asked for during shutdown.
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
}

// Looks a child up by name and returns an empty reference, with a warning, when there is none. The
// users of these references test them, so a prefab lacking a part still opens.
template <class T>
Ref<T> FindChild(GameObject& root, const char* name) {
    Transform* child = root.transform().Find(name);
    if (!child) {
        Log::Warning(std::string("Daily bonus panel: no child named ") + name);
        return {};
    }
    return Ref<T>::From(child->gameObject().GetComponent<T>());
}
}  // namespace

void DailyBonusPanelController::Reflect(Reflector& r) {
    r.Field("rewardGridElementPrefab", rewardGridElementPrefab);
    r.Field("watchAdToClaimRewardButtonPrefab", watchAdToClaimRewardButtonPrefab);
    r.Field("watchAdToDoublePrizeButtonPrefab", watchAdToDoublePrizeButtonPrefab);
    r.Field("claimRewardButtonPrefab", claimRewardButtonPrefab);
    r.Field("cancelButtonPrefab", cancelButtonPrefab);
    r.Field("refundAmounts", refundAmounts);
    r.Field("hintText", hintText);
    r.Field("reveal", reveal);
    r.Field("revealImage", revealImage);
    r.Field("revealTitle", revealTitle);
    r.Field("revealCoins", revealCoins);
    r.Method("OnPrizePanelClosed", [this] { OnPrizePanelClosed(); });
}

// The names here are a contract with the panel prefab; renaming a child there breaks its link.
// registered_ keeps the result of RegisterObject, so a repeated call does not register twice and
// the panel unregisters only when it had succeeded.
void DailyBonusPanelController::DefineConnections() {
    GameObject& root = gameObject();
    upperButtonOriginPoint = FindChild<RectTransform>(root, "UpperButtonOriginPoint");
    lowerButtonOriginPoint = FindChild<RectTransform>(root, "LowerButtonOriginPoint");
    moneyCounter = FindChild<Text>(root, "MoneyCounter");
    dayNumber = FindChild<Text>(root, "DayNumber");
    rewardsGrid = FindChild<RectTransform>(root, "RewardsGrid");
    animator = Ref<DailyBonusPanelAnimator>::From(root.GetComponent<DailyBonusPanelAnimator>());
    if (!registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) registered_ = back->RegisterObject(this);
}

// Reads the balance when called, so it has to come after the money has been added.
void DailyBonusPanelController::UpdateCurrenciesMiniCounter() {
    if (Text* text = moneyCounter.get())
        text->SetText(StringFormater::NumberThousandSpaces(PlayerCurrency::Money()));
}

void DailyBonusPanelController::SetDayNumber(int day) {
    Text* text = dayNumber.get();
    if (!text) return;
    // Languages that put the number inside the word ("第{0}天") say where; the rest read "DAY 3".
    const std::string number = std::to_string(day);
    // Looked up without the number first, because the placeholder must still be in the text for
    // the test below to find it.
    const std::string label = LanguageController::Translated(StringIds::DailyBonusPanel_Day);
    text->SetText(label.find("{0}") != std::string::npos
                      ? LanguageController::Translated(StringIds::DailyBonusPanel_Day, &number)
                      : label + " " + number);
}

void DailyBonusPanelController::SetHint(const char* section) {
    if (Text* text = hintText.get()) text->SetText(LanguageController::Translated(section));
}

// The cells are held as raw pointers, so the list is emptied together with the objects it points
// to.
void DailyBonusPanelController::ClearGrid() {
    for (DailyBonusRewardGridElement* cell : cells_) Runtime::Current().Destroy(&cell->gameObject());
    cells_.clear();
}

// Needs the grid found by DefineConnections. When the grid or the cell's component is missing, the
// cell is left out and the rest of the grid still fills.
void DailyBonusPanelController::AddCell(const DailyBonusRewardData& reward, int day, int state) {
    RectTransform* grid = rewardsGrid.get();
    GameObject* obj = grid ? Templates::Instantiate(rewardGridElementPrefab, &grid->transform()) : nullptr;
    DailyBonusRewardGridElement* cell = obj ? obj->GetComponent<DailyBonusRewardGridElement>() : nullptr;
    if (!cell) return;
    obj->name = "Day" + std::to_string(day);
    if (state == kCollected)
        cell->SetRewardCollected(reward, day);
    else if (state == kHighlighted)
        cell->SetRewardHighlighted(reward, day);
    else
        cell->SetRewardFaded(reward, day);
    cells_.push_back(cell);
}

void DailyBonusPanelController::SetRewardsDataAndInitializeGrid(
    const std::vector<DailyBonusRewardData>& rewards, int dayBegin, int daysPassed) {
    rewardsData = rewards;
    SetHint(StringIds::DailyBonusPanel_Hint);
    SetDayNumber(daysPassed + 1);
    ClearGrid();
    // dayBegin is the table index of the first cell, counted from 0. With 9 days passed and
    // dayBegin 7, today is cell 2; its label is 7 + 2 + 1 = 10, the same number that SetDayNumber
    // shows.
    const int today = daysPassed - dayBegin;
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
        if (i == today) rewardToGrant = rewards[static_cast<size_t>(i)];
        AddCell(rewards[static_cast<size_t>(i)], dayBegin + i + 1,
                i < today    ? kCollected
                : i == today ? kHighlighted
                             : kFaded);
    }
    // Laid out once all the cells are in place, not after each one.
    if (RectTransform* grid = rewardsGrid.get()) grid->ApplyLayout(true);
}

// Differs from the main grid in that days before the offered one are faded too, not marked as
// collected. After the main panel the count already includes that panel's day: a count of 3
// highlights day 4.
void DailyBonusPanelController::SetRewardsDataAndInitalizeGridInSupplementaryPanel(
    const std::vector<DailyBonusRewardData>& rewards, int dayBegin, int daysCollected) {
    rewardsData = rewards;
    SetHint(StringIds::DailyBonusPanel_MissedHint);
    SetDayNumber(daysCollected + 1);
    ClearGrid();
    const int offered = daysCollected - dayBegin;
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
        if (i == offered) rewardToGrant = rewards[static_cast<size_t>(i)];
        AddCell(rewards[static_cast<size_t>(i)], dayBegin + i + 1, i == offered ? kHighlighted : kFaded);
    }
    if (RectTransform* grid = rewardsGrid.get()) grid->ApplyLayout(true);
}

DailyBonusButtonController* DailyBonusPanelController::SpawnButton(const std::string& prefab,
                                                                   Ref<RectTransform>& origin,
                                                                   std::function<void()> action) {
    RectTransform* at = origin.get();
    GameObject* obj = at ? Templates::Instantiate(prefab, &at->transform()) : nullptr;
    DailyBonusButtonController* button = obj ? obj->GetComponent<DailyBonusButtonController>() : nullptr;
    if (!button) {
        Log::Error("Daily bonus panel: " + prefab + " is no daily bonus button");
        if (obj) Runtime::Current().Destroy(obj);
        return nullptr;
    }
    // Kept at zero size until ShowButtons calls AppearButton, so a spawned button is not visible
    // yet.
    obj->transform().SetLocalScale({0.0f, 0.0f});
    button->SetButtonAction(std::move(action));
    return button;
}

// Both buttons are spawned whatever the reward is. For a skin or gun ShowButtons leaves the upper
// one at zero size, since doubling works on the reward's value and does not suit an item.
void DailyBonusPanelController::SpawnPanelButtons(bool isTodayRewardSkinOrGun) {
    upperButtonInstance = Ref<DailyBonusButtonController>::From(
        SpawnButton(watchAdToDoublePrizeButtonPrefab, upperButtonOriginPoint,
                    [this] { OnWatchAdToDoublePrizeButtonPressed(); }));
    lowerButtonInstance = Ref<DailyBonusButtonController>::From(SpawnButton(
        claimRewardButtonPrefab, lowerButtonOriginPoint, [this] { OnClaimRewardButtonPressed(); }));
    StartRoutine(ShowButtons(!isTodayRewardSkinOrGun));
}

void DailyBonusPanelController::SpawnSupplementaryPanelButtons() {
    upperButtonInstance = Ref<DailyBonusButtonController>::From(
        SpawnButton(watchAdToClaimRewardButtonPrefab, upperButtonOriginPoint,
                    [this] { OnWatchAdToClaimRewardButtonPressed(); }));
    lowerButtonInstance = Ref<DailyBonusButtonController>::From(
        SpawnButton(cancelButtonPrefab, lowerButtonOriginPoint, [this] { OnCancelButtonPressed(); }));
    StartRoutine(ShowButtons(true));
}

// Brings the buttons in after a first delay, in one of three ways. Without an advert offer only
// the lower one appears. With an advert loaded the upper one comes first and the lower one after a
// further delay. With none loaded both appear together, the upper one locked until polling finds
// an advert.
Routine DailyBonusPanelController::ShowButtons(bool withAdButton) {
    co_await Wait::Seconds(kButtonsDelay);
    DailyBonusButtonController* upper = upperButtonInstance.get();
    if (!withAdButton) {
        if (DailyBonusButtonController* lower = lowerButtonInstance.get()) lower->AppearButton();
        co_return;
    }
    if (AdsController::RewardedAdLoaded()) {
        if (upper) upper->AppearButton();
        co_await Wait::Seconds(kLowerButtonDelay);
        // Fetched after the wait, as the button may have been destroyed during it.
        if (DailyBonusButtonController* lower = lowerButtonInstance.get()) lower->AppearButton();
        co_return;
    }
    if (upper) {
        // Locked before it grows in, so it cannot be pressed while there is no advert to show.
        upper->DisableButtonInteraction();
        upper->AppearButton();
    }
    if (DailyBonusButtonController* lower = lowerButtonInstance.get()) lower->AppearButton();
    // Enabled once an advert is there to watch (not after it was pressed once).
    while (upperButtonInstance.get() && adHandler_ == 0 && !claimed_) {
        if (AdsController::RewardedAdLoaded()) {
            upperButtonInstance->EnableButtonInteraction();
            co_return;
        }
        co_await Wait::Seconds(kAdCheckInterval);
    }
}

// The single gate in front of paying or cancelling. The first caller gets true and locks both
// buttons; later callers, or ones arriving while the panel closes, get false and must do nothing.
bool DailyBonusPanelController::TakeClaim() {
    if (claimed_ || closing_) return false;
    claimed_ = true;
    if (DailyBonusButtonController* upper = upperButtonInstance.get()) upper->DisableButtonInteraction();
    if (DailyBonusButtonController* lower = lowerButtonInstance.get()) lower->DisableButtonInteraction();
    return true;
}

void DailyBonusPanelController::OnClaimRewardButtonPressed() {
    if (!TakeClaim()) return;
    PlayButtonSound();
    StopWaitingForAd();
    // True from GrantReward means the reveal path closes the panel, so closing it here as well
    // would hide the prize.
    if (!GrantReward(rewardToGrant)) DisappearPanel();
}

void DailyBonusPanelController::OnCancelButtonPressed() {
    // Giving up takes the claim too, so an advert reward that arrives afterwards finds nothing
    // left to pay.
    if (!TakeClaim()) return;
    PlayButtonSound();
    StopWaitingForAd();
    DisappearPanel();
}

void DailyBonusPanelController::OnWatchAdToDoublePrizeButtonPressed() {
    AskForAd("daily_bonus_double_reward", [this] { OnAdWatchedToDoublePrizeAction(); });
}

void DailyBonusPanelController::OnWatchAdToClaimRewardButtonPressed() {
    AskForAd("daily_bonus_get_reward", [this] { OnAdWatchedToClaimRewardAction(); });
}

// Allows one advert request at a time: a handler id other than 0 means one is pending. The claim
// is not taken yet, so the lower button still works if the advert ends without a reward.
void DailyBonusPanelController::AskForAd(const char* context, std::function<void()> onReward) {
    if (claimed_ || closing_ || adHandler_) return;
    PlayButtonSound();
    // Both handlers are added before the advert is shown, so neither event can pass unheard.
    adHandler_ = AdsController::OnRewardedAdWatched.Add(std::move(onReward));
    // An advert closed without its reward pays nothing later either: a video watched for another
    // screen must not pay this panel.
    adClosedHandler_ = AdsController::OnRewardedAdClosed.Add([this] { StopWaitingForAd(); });
    if (DailyBonusButtonController* upper = upperButtonInstance.get()) upper->DisableButtonInteraction();
    if (AdsController* ads = AdsController::instance()) ads->ShowRewardedAd(context);
}

void DailyBonusPanelController::OnAdWatchedToDoublePrizeAction() {
    StopWaitingForAd();
    if (!TakeClaim()) return;
    // Works on a copy and leaves rewardToGrant as it was; a reward of 50 is paid as 100.
    DailyBonusRewardData doubled = rewardToGrant;
    doubled.value *= 2;
    GrantReward(doubled);
    DisappearPanel(kCloseAfterAdDelay);
}

// Pays the offered day after missed days. The visit check counted only the main panel's day, so
// this one is counted here: 2 became 3 at the check and becomes 4 now. A preview leaves the count
// alone.
void DailyBonusPanelController::OnAdWatchedToClaimRewardAction() {
    StopWaitingForAd();
    if (!TakeClaim()) return;
    const bool revealed = GrantReward(rewardToGrant);
    if (!preview)
        if (PlayerData* profile = UserPreferences::Live()) {
            profile->dailyBonusSaveData.IncrementDaysCollected();
            UserPreferences::SaveLive();
        }
    if (!revealed) DisappearPanel(kCloseAfterAdDelay);
}

// Safe to repeat, because the ids return to 0 after removal. Closing, claiming and destruction all
// rely on this.
void DailyBonusPanelController::StopWaitingForAd() {
    if (adHandler_) AdsController::OnRewardedAdWatched.Remove(adHandler_);
    if (adClosedHandler_) AdsController::OnRewardedAdClosed.Remove(adClosedHandler_);
    adHandler_ = 0;
    adClosedHandler_ = 0;
}

// Pays one reward and saves the profile after a change. The result is not a success flag: true
// means the skin or gun path ran and the reveal is in charge of closing, false means the caller
// has to close the panel. Previews and money therefore both give false.
bool DailyBonusPanelController::GrantReward(const DailyBonusRewardData& reward) {
    if (preview) {
        Log::Info("Daily bonus: preview panel, nothing paid");
        return false;
    }
    if (reward.type == DailyBonusRewardType::Money) {
        PlayerCurrency::AddMoney(reward.value);
        UserPreferences::SaveLive();
        UpdateCurrenciesMiniCounter();
        Log::Info("Daily bonus: paid " + std::to_string(reward.value) + " coins");
        return false;
    }
    if (!reward.IsSkinOrGun()) {
        UpdateCurrenciesMiniCounter();
        return false;
    }
    const std::string name = reward.SkinName();
    SkinsManager* skins = SkinsManager::instance();
    SkinData* skin = skins ? skins->GetSkinData(name) : nullptr;
    int refund = 0;
    // There are three outcomes: a known item still locked is unlocked, a known item already owned
    // is turned into coins, and an unknown name is only logged. refund stays 0 except in the
    // second case, and ShowReveal picks its wording by that.
    if (skins && skin && !skins->IsUnlocked(name)) {
        skins->UnlockSkin(name);
        UserPreferences::SaveLive();
        YandexAnalyticsController::SkinUnlock(name, "specific_daily");
        Log::Info("Daily bonus: unlocked " + name);
    } else if (skin) {
        refund = GetDuplicateSkinValue(*skin);
        PlayerCurrency::AddMoney(refund);
        UserPreferences::SaveLive();
        Log::Info("Daily bonus: " + name + " is owned already, paid " + std::to_string(refund) + " coins");
    } else {
        Log::Error("Daily bonus: " + name + " is not in the skin catalogue; nothing paid");
    }
    ShowReveal(skin, name, refund);
    UpdateCurrenciesMiniCounter();
    return true;
}

// Uses the grade as an index into refundAmounts; a grade past the end of the table pays 0. A
// negative one does too, since the cast makes it a very large index.
int DailyBonusPanelController::GetDuplicateSkinValue(const SkinData& skin) const {
    const auto grade = static_cast<size_t>(skin.skinGrade);
    return grade < refundAmounts.size() ? refundAmounts[grade] : 0;
}

void DailyBonusPanelController::ShowReveal(const SkinData* skin, const std::string& name, int coins) {
    GameObject* root = reveal.get();
    // Without a reveal object the panel closes right away, which keeps GrantReward's promise that
    // the closing is taken care of.
    if (!root) {
        OnPrizePanelClosed();
        return;
    }
    if (Image* image = revealImage.get()) image->sprite = skin ? skin->previewImage : std::string();
    if (Text* title = revealTitle.get())
        title->SetText(LanguageController::Translated(coins > 0 ? StringIds::DailyBonusPanel_Duplicate
                                                                : StringIds::DailyBonusPanel_NewSkin));
    if (Text* line = revealCoins.get()) {
        line->SetText(coins > 0 ? "+" + StringFormater::NumberThousandSpaces(coins) : std::string());
        // The coin line is shown only for a refund, so its object is switched on or off each time.
        line->gameObject().SetActive(coins > 0);
    }
    (void)name;
    root->SetActive(true);
}

void DailyBonusPanelController::OnPrizePanelClosed() {
    PlayButtonSound();
    DisappearPanel();
}

// Does what the visible controls would do: closes an open reveal, otherwise presses the lower
// button, which claims on the main panel and cancels on the supplementary one. After a claim that
// button is locked, so Press has no effect.
void DailyBonusPanelController::OnBackAction() {
    if (closing_) return;
    if (reveal.get() && reveal->activeSelf()) {
        OnPrizePanelClosed();
        return;
    }
    // Only once the lower button is there to press: the back key never skips a reward.
    if (DailyBonusButtonController* lower = lowerButtonInstance.get())
        if (lower->Shown()) lower->Press();
}

void DailyBonusPanelController::AppearPanel() {
    if (DailyBonusPanelAnimator* a = animator.get()) a->Appear();
}

// Runs once; closing_ turns away repeated calls from buttons, adverts or the back key. The back
// registration and the advert handlers go first, before the way out starts.
void DailyBonusPanelController::DisappearPanel() {
    if (closing_) return;
    closing_ = true;
    StopWaitingForAd();
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
    // Moved into a local so the callback does not depend on this object, which is destroyed before
    // it runs. A moved-from std::function has no specified content, so the member is cleared
    // explicitly.
    std::function<void()> then = std::move(OnPanelDisappear);
    OnPanelDisappear = nullptr;
    DailyBonusPanelAnimator* a = animator.get();
    if (!a) {
        Runtime::Current().Destroy(&gameObject());
        if (then) then();
        return;
    }
    a->Disappear(std::move(then));
}

// During the delay closing_ is still false, but claimed_ already blocks any further payment.
void DailyBonusPanelController::DisappearPanel(float delay) {
    if (delay <= 0.0f) {
        DisappearPanel();
        return;
    }
    StartRoutine(DisappearAfter(delay));
}

Routine DailyBonusPanelController::DisappearAfter(float delay) {
    co_await Wait::Seconds(delay);
    DisappearPanel();
}

// Covers a panel destroyed without DisappearPanel, as when the controller replaces an open one.
// The advert handlers hold this pointer and would otherwise outlive it. After a normal close the
// ids are 0 and registered_ is false, so nothing is removed twice. OnPanelDisappear is not called
// here.
void DailyBonusPanelController::OnDestroy() {
    StopWaitingForAd();
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
}

}  // namespace vk
