/*
 * Reads the wheel's prize configuration from JSON and turns it into answers: the coin prize, the
 * refund for an owned skin, the list of skin names, and a random skin by grade. Loading yields a
 * pool in every case, so callers need no failure path. A draw shrinks the caller's list of skins
 * and leaves the configuration untouched.
 */
#include "rewards/PrizePool.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void PrizePool::Reflect(Reflector& r) {
    r.Field("SpinPrice", SpinPrice);
    r.Field("refundAmounts", refundAmounts);
    r.Field("coinsPrizes", coinsPrizes);
    r.Field("bronzeSkins", bronzeSkins);
    r.Field("silverSkins", silverSkins);
    r.Field("goldenSkins", goldenSkins);
    r.Field("bronzeChance", bronzeChance);
    r.Field("silverChance", silverChance);
    r.Field("goldenChance", goldenChance);
}

PrizePool PrizePool::Load(const std::string& path) {
    PrizePool pool;
    auto text = Resources::LoadText(path);
    std::string error;
    if (!text) {
        Log::Error(path + " is missing; the prize wheel has nothing to give");
    } else if (!FromJson(*text, pool, &error, path)) {
        Log::Error(error + "; the prize wheel has nothing to give");
        // Resetting discards any field read before the error, so a broken asset gives the same
        // defaults as a missing one: no skins and no coins.
        pool = PrizePool();
    }
    return pool;
}

int PrizePool::CoinsPrize() const {
    return coinsPrizes.empty() ? 0 : coinsPrizes.front();
}

int PrizePool::RefundFor(SkinGrade grade) const {
    const int index = static_cast<int>(grade);
    // Only the first three grades can earn a refund, however long the configured list is.
    if (index < 0 || index >= static_cast<int>(refundAmounts.size()) || index > 2) return 0;
    return refundAmounts[static_cast<size_t>(index)];
}

std::vector<std::string> PrizePool::AllNames() const {
    std::vector<std::string> names = silverSkins;
    names.insert(names.end(), bronzeSkins.begin(), bronzeSkins.end());
    names.insert(names.end(), goldenSkins.begin(), goldenSkins.end());
    return names;
}

SkinData* PrizePool::DrawSkin(std::vector<SkinData*>& pool, float r, Random& random) const {
    auto pickOf = [&](SkinGrade grade) -> SkinData* {
        std::vector<SkinData*> ofGrade;
        for (SkinData* skin : pool)
            if (skin && skin->skinGrade == grade) ofGrade.push_back(skin);
        if (ofGrade.empty()) return nullptr;
        return ofGrade[static_cast<size_t>(random.Range(0, static_cast<int>(ofGrade.size())))];
    };
    SkinData* golden = pickOf(SkinGrade::GOLDEN);
    SkinData* silver = pickOf(SkinGrade::SILVER);
    SkinData* common = pickOf(SkinGrade::COMMON);
    // With thresholds 0.6 and 0.3, r = 0.95 takes golden, or silver if no golden is left; r = 0.7
    // takes silver, or else common.
    SkinData* result = common;
    if (golden && r >= bronzeChance + silverChance)
        result = golden;
    else if (silver && r >= bronzeChance)
        result = silver;
    // A pool without commons left still gives the best grade it holds rather than nothing.
    if (!result) result = silver ? silver : golden;
    if (result) pool.erase(std::find(pool.begin(), pool.end(), result));
    return result;
}

}  // namespace vk
