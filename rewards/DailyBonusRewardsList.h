#pragma once
// The daily bonus table, a data asset ("Config/DailyBonusRewards"): one reward per calendar day
// of a visit streak, day 1 first. The panel shows it fifteen days at a time.
#include <string>
#include <vector>

#include "rewards/DailyBonusRewardData.h"

namespace vk {

struct DailyBonusRewardsList {
    static constexpr const char* kAssetPath = "Config/DailyBonusRewards";
    static constexpr int kWindowDays = 15;
    static constexpr int kRowDays = 5;

    std::vector<DailyBonusRewardData> rewardsList;

    // Empty (logged) when the asset is missing, unreadable, shorter than one window, or holds a
    // reward that cannot be paid (no coins, no skin number).
    static DailyBonusRewardsList Load(const std::string& path = kAssetPath);

    // Index of the first shown day: the start of the row of five holding `daysCollected`, moved
    // back so that a whole window fits in the table.
    int WindowBegin(int daysCollected) const;
    // The shown days, from WindowBegin.
    std::vector<DailyBonusRewardData> Window(int daysCollected) const;
    // The reward of a day index; indices past the end wrap around.
    const DailyBonusRewardData& At(int index) const;
    bool Empty() const { return rewardsList.empty(); }

    void Reflect(Reflector& r);
};

}  // namespace vk
