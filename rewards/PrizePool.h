#pragma once
// What a prize wheel may hand out, read from a configuration asset ("Config/PrizePool"): the coin
// prize, the skins that may appear, the grade thresholds of a draw, a spin's price in the skins
// menu and the coins paid instead of a skin the player already owns.
#include <string>
#include <vector>

#include "skins/SkinData.h"

namespace vk {

class Random;
class Reflector;

class PrizePool {
public:
    static constexpr const char* kAssetPath = "Config/PrizePool";

    int SpinPrice = 0;
    std::vector<int> refundAmounts;  // by SkinGrade
    std::vector<int> coinsPrizes;    // only the first is used
    std::vector<std::string> bronzeSkins;
    std::vector<std::string> silverSkins;
    std::vector<std::string> goldenSkins;
    float bronzeChance = 0.6f;
    float silverChance = 0.3f;
    float goldenChance = 0.1f;  // the rest above bronze + silver; kept for the data's sake

    // The asset at `path`; an empty pool (logged) when it is missing or unreadable.
    static PrizePool Load(const std::string& path = kAssetPath);

    int CoinsPrize() const;
    // Coins for a skin the player already owns; 0 for a grade without an entry.
    int RefundFor(SkinGrade grade) const;
    // The pool's names in the order the wheels walk them: silver, bronze, golden.
    std::vector<std::string> AllNames() const;
    // One skin for a draw of `r` in [0, 1]: golden when r reaches bronze + silver, silver when it
    // reaches bronze, otherwise common, falling back a grade when the pool has none of it. The
    // skin is taken out of `pool`, so one wheel never shows a skin twice. Null when nothing fits.
    SkinData* DrawSkin(std::vector<SkinData*>& pool, float r, Random& random) const;

    void Reflect(Reflector& r);
};

}  // namespace vk
