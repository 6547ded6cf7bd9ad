/*
 * Fills the bonus record and steps its day counter; the ticks have to be set first, as
 * CreateDatesFromTicks derives both dates from them.
 */
#include "profile/DailyBonusSaveData.h"

namespace vk {

DailyBonusSaveData::DailyBonusSaveData() : firstLoginDateTicks(LocalClock::ToTicks(LocalClock::Now())) {
    CreateDatesFromTicks();
}

void DailyBonusSaveData::CreateDatesFromTicks() {
    firstLoginDate = LocalClock::FromTicks(firstLoginDateTicks);
    lastLoginDate = LocalClock::FromTicks(lastLoginDateTicks);
}

void DailyBonusSaveData::IncrementDaysCollected() {
    // 88 gives 89, and 89 gives 0.
    daysCollected = daysCollected >= 0 && daysCollected < kCycleDays - 1 ? daysCollected + 1 : 0;
}

}  // namespace vk
