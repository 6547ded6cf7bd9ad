#pragma once
// Dates as saves store them: local wall-clock time, as 100 ns ticks since 1 January of year 1
// (proleptic Gregorian), and as the device's default date-time text.
#include <chrono>
#include <optional>
#include <string>

namespace vk::LocalClock {

using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
using LocalTime = std::chrono::local_time<Ticks>;

// The device clock (Device::Now) shifted to local wall-clock time.
LocalTime Now();
LocalTime ToLocal(std::chrono::system_clock::time_point when);

// The device time at which the local wall clock reads `when` (the zone's rules at that date).
std::chrono::system_clock::time_point ToSystem(LocalTime when);

// "2027-01-03T10:00" or "2027-01-03T10:00:30", a real calendar date and time of day; nothing
// for anything else.
std::optional<LocalTime> ParseIso(const std::string& text);

long long ToTicks(LocalTime when);
// Clamped to years 1 to 9999.
LocalTime FromTicks(long long ticks);

// "MM/dd/yyyy HH:mm:ss", the desktop's default date-time text.
std::string DefaultText(LocalTime when);
// Compact UTC stamp for file names: "YYYYMMDDTHHMMSSZ".
std::string UtcStamp(std::chrono::system_clock::time_point when);

}  // namespace vk::LocalClock
