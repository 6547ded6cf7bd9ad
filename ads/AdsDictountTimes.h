#pragma once
// How long each no-ads discount offer lasts: entry i is the (i+1)-th offer ever shown. Read from
// a configuration asset ("Config/AdsDictountTimes").
#include <string>
#include <vector>

namespace vk {

class Reflector;

struct DiscountTime {
    int Seconds = 0;
    void Reflect(Reflector& r);
};

class AdsDictountTimes {
public:
    static constexpr const char* kAssetPath = "Config/AdsDictountTimes";
    static constexpr int kFallbackSeconds = 3600;

    std::vector<DiscountTime> discountsTimes;

    // The asset at `path`; an empty list (logged) when it is missing or unreadable.
    static AdsDictountTimes Load(const std::string& path = kAssetPath);

    bool DiscountTimeExists(int count) const;
    // Entry `count`'s seconds, or kFallbackSeconds out of range.
    int GetDiscountTime(int count) const;

    void Reflect(Reflector& r);
};

}  // namespace vk
