/*
 * Does arithmetic on a span of hours, minutes and seconds. The constructors and Add methods turn
 * the fields into total seconds, add to that and let SetTotal split the sum again. Fields set out
 * of range are therefore carried at the next Add: 0:90:0 becomes 1:30:0.
 */
#include "profile/SerializableTimeSpan.h"

namespace vk {

// The fields start at zero, so 90 seconds gives 0:1:30.
SerializableTimeSpan::SerializableTimeSpan(int seconds) {
    AddSeconds(seconds);
}
SerializableTimeSpan::SerializableTimeSpan(int minutes, int seconds) {
    AddMinutes(minutes).AddSeconds(seconds);
}
SerializableTimeSpan::SerializableTimeSpan(int hours, int minutes, int seconds) {
    AddHours(hours).AddMinutes(minutes).AddSeconds(seconds);
}

long long SerializableTimeSpan::TotalSeconds() const {
    // Widening before the multiplication matters: from 596524 hours on, the seconds no longer fit
    // a 32-bit int.
    return static_cast<long long>(_hours) * 3600 + static_cast<long long>(_minutes) * 60 + _seconds;
}

// Minutes and seconds end up in 0..59; a negative total shows in the hours.
void SerializableTimeSpan::SetTotal(long long total) {
    // Negative totals round down to a whole hour, which keeps the rest in 0..3599: -1 gives hours
    // -1 and rest 3599, so -1:59:59.
    long long hours = total >= 0 ? total / 3600 : -((-total + 3599) / 3600);
    long long rest = total - hours * 3600;
    _hours = static_cast<int>(hours);
    _minutes = static_cast<int>(rest / 60);
    _seconds = static_cast<int>(rest % 60);
}

SerializableTimeSpan& SerializableTimeSpan::AddSeconds(int seconds) {
    SetTotal(TotalSeconds() + seconds);
    return *this;
}
SerializableTimeSpan& SerializableTimeSpan::AddMinutes(int minutes) {
    SetTotal(TotalSeconds() + static_cast<long long>(minutes) * 60);
    return *this;
}
SerializableTimeSpan& SerializableTimeSpan::AddHours(int hours) {
    SetTotal(TotalSeconds() + static_cast<long long>(hours) * 3600);
    return *this;
}

std::string SerializableTimeSpan::ToString() const {
    return std::to_string(_hours) + ":" + std::to_string(_minutes) + ":" + std::to_string(_seconds);
}

}  // namespace vk
