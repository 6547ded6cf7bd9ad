#include "profile/DailyBonusSaveData.h"

namespace vk {

DailyBonusSaveData::DailyBonusSaveData() : firstLoginDateTicks(LocalClock::ToTicks(LocalClock::Now())) {
    CreateDatesFromTicks();
}

void DailyBonusSaveData::CreateDatesFromTicks() {
    firstLoginDate = LocalClock::FromTicks(firstLoginDateTicks);
    lastLoginDate = LocalClock::FromTicks(lastLoginDateTicks);
}

}  // namespace vk
