/*
 * Converts between device time, local wall-clock time, tick counts and text. Local values have the
 * zone offset already added; ToLocal and ToSystem cross between the two kinds of time, and both
 * ask the C library for the zone's rules. ToTicks and FromTicks only move the origin between 1970
 * and year 1, and the text functions apply no offset.
 */
#include "profile/LocalClock.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "platform/core/Device.h"

namespace vk::LocalClock {
namespace {
using namespace std::chrono;

// Lies before the 1970 origin of local_time, so its own count is negative; subtracting it in
// ToTicks makes 1 January 1970 come out as 621355968000000000.
constexpr local_days kTickEpoch = local_days{year{1} / January / 1};

// The pattern must take month, day and year, then hours, minutes and seconds, with %u for the
// first two and %d for the rest.
std::string Format(const char* pattern, year_month_day ymd, hh_mm_ss<Ticks> hms) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}
}  // namespace

LocalTime ToLocal(system_clock::time_point when) {
    std::time_t t = system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Only the offset is taken from tm; adding it to the full time keeps the fraction of a second.
    // At UTC+2, 10:00:00.25 becomes 12:00:00.25.
    auto sinceEpoch = duration_cast<Ticks>(when.time_since_epoch()) + seconds(tm.tm_gmtoff);
    return LocalTime(sinceEpoch);
}

LocalTime Now() {
    return ToLocal(Device::Now());
}

system_clock::time_point ToSystem(LocalTime when) {
    // floor rounds down before 1970 too, so the time of day left over is never negative.
    const auto day = floor<days>(when);
    const year_month_day ymd{day};
    const hh_mm_ss<Ticks> hms{when - day};
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = static_cast<int>(hms.hours().count());
    tm.tm_min = static_cast<int>(hms.minutes().count());
    tm.tm_sec = static_cast<int>(hms.seconds().count());
    tm.tm_isdst = -1;  // let the zone say whether summer time applies on that date
    const std::time_t t = std::mktime(&tm);
    // tm holds whole seconds only, so the fraction is put back here.
    return system_clock::from_time_t(t) + duration_cast<system_clock::duration>(hms.subseconds());
}

std::optional<LocalTime> ParseIso(const std::string& text) {
    // "YYYY-MM-DDTHH:MM" with an optional ":SS"; every other character a digit.
    const std::string shape = text.size() == 19 ? "dddd-dd-ddTdd:dd:dd" : "dddd-dd-ddTdd:dd";
    // Text of any length but 19 is held against the 16-character shape, so other lengths fail
    // here.
    if (text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return std::nullopt;
    // stoi cannot throw: the shape check left only digits at these places, four at most.
    auto number = [&](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    const int y = number(0, 4), h = number(11, 2), mi = number(14, 2);
    const int s = text.size() == 19 ? number(17, 2) : 0;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(number(5, 2))},
                             day{static_cast<unsigned>(number(8, 2))}};
    // ok() turns away dates such as 30 February.
    if (y < 1970 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return LocalTime(local_days{ymd}) + hours(h) + minutes(mi) + seconds(s);
}

long long ToTicks(LocalTime when) {
    return (when - LocalTime(kTickEpoch)).count();
}

// Out-of-range counts (a hand-edited save) are clamped to year 1 .. 9999 instead of overflowing.
LocalTime FromTicks(long long ticks) {
    constexpr long long kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999
    return LocalTime(kTickEpoch) + Ticks(std::clamp(ticks, 0LL, kMaxTicks));
}

std::string DefaultText(LocalTime when) {
    auto day = floor<days>(when);
    year_month_day ymd{day};
    hh_mm_ss<Ticks> hms{when - day};
    return Format("%02u/%02u/%04d %02d:%02d:%02d", ymd, hms);
}

std::string UtcStamp(system_clock::time_point when) {
    // No offset is added, so 10:00:30 UTC on 3 January 2027 gives 20270103T100030Z.
    auto t = time_point_cast<Ticks>(when);
    auto day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss<Ticks> hms{t - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

}  // namespace vk::LocalClock
