#pragma once
// The daily bonus check, placed in the main menu scene: each time the menu starts it compares the
// device's local date with the profile's first and last visit. The first visit on the calendar
// day after the last one opens the panel with the next reward of the table; a visit after one or
// more days missed opens it too and then offers the following day's reward for an advert. Any
// other visit (same day, a clock set back) shows nothing. The last visit only ever moves
// forwards, so no calendar day can be paid twice by turning the clock back and forth.
//
// Development keys: H opens the main panel, J the missed-days panel, both as previews that pay
// nothing and leave the saved record alone.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "profile/LocalClock.h"
#include "rewards/DailyBonusRewardsList.h"

namespace vk {

class DailyBonusPanelController;
struct DailyBonusSaveData;

enum class DailyVisit { Nothing, NextDay, DaysMissed };

class DailyBonusController : public Component {
    VK_COMPONENT(DailyBonusController)
public:
    static constexpr int gridElementsInRow = DailyBonusRewardsList::kRowDays;
    static constexpr const char* kPanelTemplate = "Prefabs/UI/DailyBonusPanel";

    std::string rewardsDataPath = DailyBonusRewardsList::kAssetPath;
    std::string dailyBonusPanelPrefab = kPanelTemplate;
    DailyBonusRewardsList rewardsData;
    Ref<DailyBonusPanelController> panelInstance;

    // What a visit at `now` is, by calendar dates alone.
    static DailyVisit CheckVisit(const DailyBonusSaveData& save, LocalClock::LocalTime now);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(Reflector& r) override;

    // The check itself; true when it opened the panel. Safe to call again on the same day.
    bool TryToShowDailyBonusPanel();
    DailyBonusPanelController* CreatePanel(bool preview = false);
    DailyBonusPanelController* CreateSupplementaryPanel(bool preview = false);
    std::vector<DailyBonusRewardData> GetRewardsDataToShowOnPanel() const;
    int GetRewardsToShowOnPanelBeginIndex() const;
    bool IsTodayRewardSkinOrGun() const;
    // The device's local date and time.
    static LocalClock::LocalTime GetTodayDateTime();

private:
    DailyBonusPanelController* NewPanel();
    int DaysCollected() const;
};

}  // namespace vk
