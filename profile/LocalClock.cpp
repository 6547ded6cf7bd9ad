#include "profile/LocalClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/core/Device.h"

namespace vk::LocalClock {
namespace {
using namespace std::chrono;

constexpr local_days kTickEpoch = local_days{year{1} / January / 1};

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
    auto sinceEpoch = duration_cast<Ticks>(when.time_since_epoch()) + seconds(tm.tm_gmtoff);
    return LocalTime(sinceEpoch);
}

LocalTime Now() {
    return ToLocal(Device::Now());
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
