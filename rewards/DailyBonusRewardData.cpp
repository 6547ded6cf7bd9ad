/*
 * Gives a reward the skin name that the catalogue is searched by, built from its type and number.
 */
#include "rewards/DailyBonusRewardData.h"

#include <cstdio>

#include "platform/core/Reflect.h"

namespace vk {
namespace {
// Zeros fill the number up to three digits but longer ones are not cut: 7 with "gun" gives
// skin_007_gun, 1234 would give skin_1234_gun.
std::string Named(int number, const char* part) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "skin_%03d_%s", number, part);
    return buf;
}
}  // namespace

std::string DailyBonusRewardData::GetGunName() const {
    return type == DailyBonusRewardType::Gun ? Named(value, "gun") : std::string();
}

std::string DailyBonusRewardData::GetSkinName() const {
    return type == DailyBonusRewardType::Skin ? Named(value, "body") : std::string();
}

std::string DailyBonusRewardData::SkinName() const {
    return type == DailyBonusRewardType::Gun ? GetGunName() : GetSkinName();
}

void DailyBonusRewardData::Reflect(Reflector& r) {
    r.Field("type", type);
    r.Field("value", value);
}

}  // namespace vk
