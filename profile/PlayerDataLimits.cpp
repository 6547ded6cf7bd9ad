/*
 * Puts negative counters and play time in a loaded profile back to their defaults, with one line
 * in the fault list for each. Check has the signature of RecordCheck, so FillRecord can run it
 * after the fields are read. Its lines then count like unreadable fields, and the policy given to
 * SaveFileReader::Read decides what happens to the file.
 */
#include "profile/PlayerDataLimits.h"

namespace vk::PlayerDataLimits {
namespace {
struct Checker {
    const std::string& source;
    std::vector<std::string>& faults;

    void NotNegative(int& value, int fallback, const std::string& name) {
        // Zero is valid and there is no upper limit.
        if (value >= 0) return;
        faults.push_back(source + ": field " + name + " is out of range (" + std::to_string(value) + ")");
        value = fallback;
    }
};
}  // namespace

void Check(const OrderedJson&, PlayerData& d, const std::string& source, std::vector<std::string>& faults) {
    // Fallbacks come from the initialisers in PlayerData, so a money value of -20 is reported and
    // becomes 500.
    const PlayerData defaults;
    Checker c{source, faults};
    c.NotNegative(d.displayedInterstitialAdsNumber, defaults.displayedInterstitialAdsNumber,
                  "displayedInterstitialAdsNumber");
    c.NotNegative(d.watchedV4VCAdsNumber, defaults.watchedV4VCAdsNumber, "watchedV4VCAdsNumber");
    c.NotNegative(d.completedGamesNumber, defaults.completedGamesNumber, "completedGamesNumber");
    c.NotNegative(d.gameRestarts, defaults.gameRestarts, "gameRestarts");
    c.NotNegative(d.gameRuns, defaults.gameRuns, "gameRuns");
    c.NotNegative(d.levelsCompleted, defaults.levelsCompleted, "levelsCompleted");
    c.NotNegative(d.money, defaults.money, "money");
    c.NotNegative(d.gems, defaults.gems, "gems");
    c.NotNegative(d.displayedAdsDiscounts, defaults.displayedAdsDiscounts, "displayedAdsDiscounts");
    c.NotNegative(d.dailyBonusSaveData.daysCollected, 0, "dailyBonusSaveData.daysCollected");

    SerializableTimeSpan& t = d.totalPlayTime;
    // One negative part resets the whole span: 1:-5:9 becomes 0:0:0.
    if (t.Hours() < 0 || t.Minutes() < 0 || t.Seconds() < 0) {
        faults.push_back(source + ": field totalPlayTime is out of range (" + t.ToString() + ")");
        t = SerializableTimeSpan();
    }
}

}  // namespace vk::PlayerDataLimits
