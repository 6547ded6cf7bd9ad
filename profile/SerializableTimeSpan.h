#pragma once
// Hours, minutes and seconds kept as three saved fields (the profile's total play time).
#include <chrono>
#include <compare>
#include <string>

#include "platform/core/Reflect.h"

namespace vk {

class SerializableTimeSpan {
public:
    SerializableTimeSpan() = default;
    explicit SerializableTimeSpan(int seconds);
    SerializableTimeSpan(int minutes, int seconds);
    SerializableTimeSpan(int hours, int minutes, int seconds);

    int Hours() const { return _hours; }
    int Minutes() const { return _minutes; }
    int Seconds() const { return _seconds; }
    void SetHours(int v) { _hours = v; }
    void SetMinutes(int v) { _minutes = v; }
    void SetSeconds(int v) { _seconds = v; }

    // Change the value in place, carrying into minutes and hours.
    SerializableTimeSpan& AddSeconds(int seconds);
    SerializableTimeSpan& AddMinutes(int minutes);
    SerializableTimeSpan& AddHours(int hours);

    long long TotalSeconds() const;
    std::chrono::seconds ToTimeSpan() const { return std::chrono::seconds(TotalSeconds()); }
    // "h:m:s" without zero padding, e.g. "1:5:9".
    std::string ToString() const;

    // Equality compares the three fields; ordering compares the total length.
    bool operator==(const SerializableTimeSpan&) const = default;
    std::weak_ordering operator<=>(const SerializableTimeSpan& o) const {
        return TotalSeconds() <=> o.TotalSeconds();
    }

    void Reflect(Reflector& r) {
        r.Field("_hours", _hours);
        r.Field("_minutes", _minutes);
        r.Field("_seconds", _seconds);
    }

private:
    void SetTotal(long long total);

    int _hours = 0;
    int _minutes = 0;
    int _seconds = 0;
};

}  // namespace vk
