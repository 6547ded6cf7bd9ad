/*
 * Loads the daily bonus table and cuts the fifteen-day view out of it. Load takes a table whole or
 * returns an empty one, so one bad day turns the bonus off instead of shifting the days after it.
 * Window copies the days that start at WindowBegin, while At serves single days by a wrapping
 * index.
 */
#include "rewards/DailyBonusRewardsList.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void DailyBonusRewardsList::Reflect(Reflector& r) {
    r.Field("rewardsList", rewardsList);
}

DailyBonusRewardsList DailyBonusRewardsList::Load(const std::string& path) {
    DailyBonusRewardsList list;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Daily bonus: " + path + " is missing; no daily bonus");
        return {};
    }
    // Parsing is set not to throw and to accept comments in the text. Broken text gives a
    // discarded value, which the object test below also catches.
    const OrderedJson json = OrderedJson::parse(*text, nullptr, false, true);
    if (!json.is_object()) {
        Log::Error("Daily bonus: " + path + ": not a JSON object; no daily bonus");
        return {};
    }
    JsonReader reader(json, path);
    list.Reflect(reader);
    // One error is enough to refuse the table; only the first is logged.
    if (!reader.errors().empty()) {
        Log::Error("Daily bonus: " + reader.errors().front() + "; no daily bonus");
        return {};
    }
    if (list.rewardsList.size() < static_cast<size_t>(kWindowDays)) {
        Log::Error("Daily bonus: " + path + " holds " + std::to_string(list.rewardsList.size()) +
                   " days, fewer than the panel shows; no daily bonus");
        return {};
    }
    for (size_t i = 0; i < list.rewardsList.size(); ++i) {
        const DailyBonusRewardData& day = list.rewardsList[i];
        const bool known = day.type == DailyBonusRewardType::Money || day.type == DailyBonusRewardType::Gun ||
                           day.type == DailyBonusRewardType::Skin;
        // Skin numbers stop at 999 because skin names carry three digits. Coins have no upper
        // limit here, but zero or less is refused.
        if (!known || day.value <= 0 || (day.IsSkinOrGun() && day.value > 999)) {
            Log::Error("Daily bonus: " + path + ": day " + std::to_string(i + 1) +
                       " is no reward that can be paid; no daily bonus");
            return {};
        }
    }
    return list;
}

int DailyBonusRewardsList::WindowBegin(int daysCollected) const {
    const int size = static_cast<int>(rewardsList.size());
    if (size < kWindowDays) return 0;
    // Integer division finds the row. In a table of 30, 7 days collected give row 5 and show
    // indices 5 to 19; 22 give row 20, and as 20 + 15 passes 30 the window moves back to 15. The
    // clamp keeps a streak longer than the table on its last row.
    const int row = (std::clamp(daysCollected, 0, size - 1) / kRowDays) * kRowDays;
    return row + kWindowDays > size ? size - kWindowDays : row;
}

std::vector<DailyBonusRewardData> DailyBonusRewardsList::Window(int daysCollected) const {
    if (static_cast<int>(rewardsList.size()) < kWindowDays) return {};
    const auto begin = rewardsList.begin() + WindowBegin(daysCollected);
    return {begin, begin + kWindowDays};
}

const DailyBonusRewardData& DailyBonusRewardsList::At(int index) const {
    const int size = static_cast<int>(rewardsList.size());
    // The second addition and modulo bring negative indices into range: with 30 days, 30 gives 0
    // and -1 gives 29. The table must not be empty, as its size is the divisor.
    return rewardsList[static_cast<size_t>(((index % size) + size) % size)];
}

}  // namespace vk
