#pragma once
// The daily bonus's dates and day counter as the profile stores them. The two dates are run-time
// copies of the tick counts, rebuilt after every load.
#include "platform/core/Reflect.h"
#include "profile/LocalClock.h"

namespace vk {

struct DailyBonusSaveData {
    static constexpr int kCycleDays = 90;  // the table's length: after day 90 comes day 1

    long long firstLoginDateTicks;  // local ticks; set when the record is created
    long long lastLoginDateTicks = 0;
    int daysCollected = 0;

    // Not saved.
    LocalClock::LocalTime lastLoginDate{};
    LocalClock::LocalTime firstLoginDate{};

    DailyBonusSaveData();
    void CreateDatesFromTicks();
    // The next day of the cycle; a count out of range (a hand-edited save) starts again at 0.
    void IncrementDaysCollected();

    void Reflect(Reflector& r) {
        r.Field("firstLoginDateTicks", firstLoginDateTicks);
        r.Field("lastLoginDateTicks", lastLoginDateTicks);
        r.Field("daysCollected", daysCollected);
    }
};

}  // namespace vk
