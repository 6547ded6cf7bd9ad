/*
 * Reads the list of offer lengths from a JSON asset and looks them up by index, with a fixed
 * length outside the list.
 */
#include "ads/AdsDictountTimes.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void DiscountTime::Reflect(Reflector& r) {
    r.Field("Seconds", Seconds);
}

void AdsDictountTimes::Reflect(Reflector& r) {
    r.Field("discountsTimes", discountsTimes);
}

AdsDictountTimes AdsDictountTimes::Load(const std::string& path) {
    AdsDictountTimes times;
    auto text = Resources::LoadText(path);
    std::string error;
    if (!text) {
        Log::Warning("[ADS] " + path + " is missing; no discount offer will be made");
    } else if (!FromJson(*text, times, &error, path)) {
        Log::Warning("[ADS] " + error + "; no discount offer will be made");
        // Whatever a failed parse left in the list goes, so an unreadable asset ends as the same
        // empty list as a missing one.
        times.discountsTimes.clear();
    }
    return times;
}

bool AdsDictountTimes::DiscountTimeExists(int count) const {
    return count >= 0 && count < static_cast<int>(discountsTimes.size());
}

// With two entries, count 1 gives the second one's Seconds, while 2 and -1 give 3600.
int AdsDictountTimes::GetDiscountTime(int count) const {
    return DiscountTimeExists(count) ? discountsTimes[static_cast<size_t>(count)].Seconds : kFallbackSeconds;
}

}  // namespace vk
