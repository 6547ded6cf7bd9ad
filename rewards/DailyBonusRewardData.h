#pragma once
// One day of the daily bonus table: coins, a gun skin or a body skin, named by its number.
#include <string>

namespace vk {

class Reflector;

enum class DailyBonusRewardType { Money = 0, Gun = 1, Skin = 2 };

struct DailyBonusRewardData {
    DailyBonusRewardType type = DailyBonusRewardType::Money;
    int value = 0;  // coins, or the skin's number

    // "skin_012_gun" for a gun reward of 12; empty for other types.
    std::string GetGunName() const;
    // "skin_012_body" for a body reward of 12; empty for other types.
    std::string GetSkinName() const;
    // The skin's name for a gun or body reward, empty for coins.
    std::string SkinName() const;
    bool IsSkinOrGun() const { return type != DailyBonusRewardType::Money; }

    void Reflect(Reflector& r);
};

}  // namespace vk
