/*
 * Decides whether today's menu visit earns a daily bonus and builds the panel that shows it. Awake
 * loads the reward table, then Start runs the check, which the menu can also ask for through the
 * registered screen callback. CheckVisit classifies the visit, CreatePanel opens the main panel,
 * and after missed days that panel's closing leads to CreateSupplementaryPanel. Both panels take
 * their position from the saved day count through DaysCollected, so the moment at which that count
 * goes up decides which day each one offers.
 */
#include "rewards/DailyBonusController.h"

#include <algorithm>

#include "core/MenuScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "profile/DailyBonusSaveData.h"
#include "profile/UserPreferences.h"
#include "rewards/DailyBonusPanelController.h"

namespace vk {

VK_REGISTER_COMPONENT(DailyBonusController);

namespace {
using std::chrono::days;
using std::chrono::floor;

// The menu may run the check again (a calendar button): it shows nothing twice on one day.
const bool registered = MenuScreens::Register(MenuScreen::DailyBonus, [] {
    // The callback is registered during static initialisation but runs later, so both the runtime
    // and a controller in the scene are checked at the time of the call.
    if (!Runtime::HasCurrent()) return;
    if (auto* controller = Runtime::Current().FindObjectOfType<DailyBonusController>())
        controller->TryToShowDailyBonusPanel();
});
}  // namespace

void DailyBonusController::Reflect(Reflector& r) {
    r.Field("rewardsDataPath", rewardsDataPath);
    r.Field("dailyBonusPanelPrefab", dailyBonusPanelPrefab);
    r.Method("TryToShowDailyBonusPanel", [this] { TryToShowDailyBonusPanel(); });
}

// Compares whole dates, not elapsed hours: a last visit at 23:50 and a new one at 00:10 count as
// the next day. With the last visit on the 10th, the 11th gives NextDay, the 13th gives
// DaysMissed, and the 10th or an earlier date gives Nothing.
DailyVisit DailyBonusController::CheckVisit(const DailyBonusSaveData& save, LocalClock::LocalTime now) {
    const auto today = floor<days>(now);
    const auto first = floor<days>(save.firstLoginDate);
    const auto last = floor<days>(save.lastLoginDate);
    if (today < first + days(1)) return DailyVisit::Nothing;  // the profile was made today
    if (today == last + days(1)) return DailyVisit::NextDay;
    if (today > last + days(1)) return DailyVisit::DaysMissed;
    return DailyVisit::Nothing;
}

LocalClock::LocalTime DailyBonusController::GetTodayDateTime() {
    return LocalClock::Now();
}

void DailyBonusController::Awake() {
    (void)registered;
    // Start and Update both give up on an empty table, so the load has to come before them.
    rewardsData = DailyBonusRewardsList::Load(rewardsDataPath);
}

void DailyBonusController::Start() {
    TryToShowDailyBonusPanel();
}

void DailyBonusController::Update() {
    if (rewardsData.Empty()) return;
    if (Input::GetKeyDown("H")) CreatePanel(true);
    if (Input::GetKeyDown("J")) CreateSupplementaryPanel(true);
}

// Turns the saved count into an index that is valid for any table with entries. With 14 rewards,
// 13 stays 13, while 14 or -1 becomes 0; no live profile also gives 0.
int DailyBonusController::DaysCollected() const {
    const PlayerData* profile = UserPreferences::Live();
    const int days = profile ? profile->dailyBonusSaveData.daysCollected : 0;
    // A count past the table (a hand-edited save) starts the table again, as the cycle does.
    return days >= 0 && days < static_cast<int>(rewardsData.rewardsList.size()) ? days : 0;
}

// Runs in a fixed order: classify the visit, build the panel, raise the count, then move the last
// visit forward. Moving the date first would make every visit look like one on the same day.
bool DailyBonusController::TryToShowDailyBonusPanel() {
    PlayerData* profile = UserPreferences::Live();
    if (!profile || rewardsData.Empty()) return false;
    DailyBonusSaveData& save = profile->dailyBonusSaveData;
    const LocalClock::LocalTime now = GetTodayDateTime();
    const DailyVisit visit = CheckVisit(save, now);
    if (visit != DailyVisit::Nothing) {
        if (DailyBonusPanelController* panel = CreatePanel()) {
            // The second panel is built only when the first one closes, and by then it reads the
            // raised count. The controller may have gone with its scene by that time, hence the
            // self reference.
            if (visit == DailyVisit::DaysMissed)
                panel->OnPanelDisappear = [self = SelfRef<DailyBonusController>()] {
                    if (DailyBonusController* controller = self.get()) controller->CreateSupplementaryPanel();
                };
        }
        // Must follow CreatePanel, which reads the old count. With 2 days collected the main panel
        // highlights day 3, the count becomes 3, and a supplementary panel then offers day 4.
        save.IncrementDaysCollected();
    }
    // A clock turned back leaves the last visit where it was: that day is not paid again later.
    if (now > save.lastLoginDate) {
        save.lastLoginDate = now;
        save.lastLoginDateTicks = LocalClock::ToTicks(now);
    }
    UserPreferences::SaveLive();
    return visit != DailyVisit::Nothing;
}

// Replaces any panel still open, so panelInstance tracks one at a time. The connections are made
// here because filling the grid and spawning the buttons both use the children they look up.
// Returns null, after cleaning up, when the prefab has no panel controller.
DailyBonusPanelController* DailyBonusController::NewPanel() {
    if (DailyBonusPanelController* open = panelInstance.get())
        Runtime::Current().Destroy(&open->gameObject());
    panelInstance = {};
    GameObject* obj = Templates::Instantiate(dailyBonusPanelPrefab);
    DailyBonusPanelController* panel = obj ? obj->GetComponent<DailyBonusPanelController>() : nullptr;
    if (!panel) {
        Log::Error("Daily bonus: " + dailyBonusPanelPrefab + " has no DailyBonusPanelController");
        if (obj) Runtime::Current().Destroy(obj);
        return nullptr;
    }
    panelInstance = Ref<DailyBonusPanelController>::From(panel);
    panel->DefineConnections();
    panel->UpdateCurrenciesMiniCounter();
    return panel;
}

DailyBonusPanelController* DailyBonusController::CreatePanel(bool preview) {
    DailyBonusPanelController* panel = NewPanel();
    if (!panel) return nullptr;
    // Set before the buttons exist, so no press can pay out from a preview.
    panel->preview = preview;
    const int collected = DaysCollected();
    panel->SetRewardsDataAndInitializeGrid(GetRewardsDataToShowOnPanel(), GetRewardsToShowOnPanelBeginIndex(),
                                           collected);
    panel->AppearPanel();
    panel->SpawnPanelButtons(IsTodayRewardSkinOrGun());
    return panel;
}

// Follows the same steps as CreatePanel but fills the grid for an offered day and spawns the pair
// of advert and cancel buttons.
DailyBonusPanelController* DailyBonusController::CreateSupplementaryPanel(bool preview) {
    DailyBonusPanelController* panel = NewPanel();
    if (!panel) return nullptr;
    panel->preview = preview;
    panel->SetRewardsDataAndInitalizeGridInSupplementaryPanel(
        GetRewardsDataToShowOnPanel(), GetRewardsToShowOnPanelBeginIndex(), DaysCollected());
    panel->AppearPanel();
    panel->SpawnSupplementaryPanelButtons();
    return panel;
}

std::vector<DailyBonusRewardData> DailyBonusController::GetRewardsDataToShowOnPanel() const {
    return rewardsData.Window(DaysCollected());
}

// Must be asked with the same count as GetRewardsDataToShowOnPanel, since the panel subtracts this
// index from the count to find the highlighted cell.
int DailyBonusController::GetRewardsToShowOnPanelBeginIndex() const {
    return rewardsData.WindowBegin(DaysCollected());
}

bool DailyBonusController::IsTodayRewardSkinOrGun() const {
    // The test for an empty table comes first so that At is not asked for an entry that does not
    // exist.
    return !rewardsData.Empty() && rewardsData.At(DaysCollected()).IsSkinOrGun();
}

}  // namespace vk
