/*
 * Loads the price list from a JSON asset, repairs or drops what cannot be shown, and turns amounts
 * into text. Load returns a catalogue with no regions when the asset is missing or cannot be
 * parsed, so ForRegion then gives null and LocalStore does not become ready. Once a region is
 * chosen, PriceOf finds a product's price and Format puts the digits from Number into the region's
 * pattern.
 */
#include "store/StoreCatalogue.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void StorePrice::Reflect(Reflector& r) {
    r.Field("product", product);
    r.Field("price", price);
}

void StoreRegion::Reflect(Reflector& r) {
    r.Field("codes", codes);
    r.Field("currency", currency);
    r.Field("pattern", pattern);
    r.Field("decimalSeparator", decimalSeparator);
    r.Field("thousandsSeparator", thousandsSeparator);
    r.Field("decimals", decimals);
    r.Field("prices", prices);
}

void StoreCatalogue::Reflect(Reflector& r) {
    r.Field("defaultRegion", defaultRegion);
    r.Field("regions", regions);
}

double StoreRegion::PriceOf(const std::string& product) const {
    for (const StorePrice& p : prices)
        if (p.product == product) return p.price;
    // Negative means not listed; real prices are zero or more, because Load removes the others.
    return -1.0;
}

std::string StoreRegion::Number(double amount, bool thousands) const {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(amount >= 0.0 && amount <= kMaxPrice)) return "";
    const int places = std::clamp(decimals, 0, kMaxDecimals);
    const long long scale = static_cast<long long>(std::pow(10, places));
    // Rounding once to whole smallest units keeps both parts consistent: with 2 decimals, 4.999
    // becomes 500 and shows as 5 and 00, not 4 and 100.
    const long long cents = std::llround(amount * static_cast<double>(scale));
    std::string whole = std::to_string(cents / scale);
    // Separators go in from the right, so positions further left stay valid. For "1234567" they
    // are inserted at 4 and then at 1, giving groups 1, 234 and 567.
    if (thousands && !thousandsSeparator.empty())
        for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
            whole.insert(static_cast<size_t>(at), thousandsSeparator);
    std::string number = whole;
    if (places > 0) {
        std::string fraction = std::to_string(cents % scale);
        // Restores the leading zeros lost in the integer: 7.05 with 2 decimals is 705, the
        // remainder is 5, and one zero makes it "05".
        fraction.insert(0, static_cast<size_t>(places) - fraction.size(), '0');
        number += decimalSeparator + fraction;
    }
    return number;
}

std::string StoreRegion::Format(double amount) const {
    const std::string number = Number(amount);
    if (number.empty()) return "";
    std::string text = pattern;
    const auto at = text.find("{0}");
    // The first "{0}" is replaced, so "{0} EUR" with "4.99" becomes "4.99 EUR"; a pattern without
    // the mark yields the number alone.
    return at == std::string::npos ? number : text.replace(at, 3, number);
}

StoreCatalogue StoreCatalogue::Load() {
    StoreCatalogue catalogue;
    auto text = Resources::LoadText(kAssetPath);
    std::string error;
    if (!text) {
        Log::Error(std::string("[STORE] ") + kAssetPath + " is missing; nothing can be sold");
    } else if (!FromJson(*text, catalogue, &error, kAssetPath)) {
        Log::Error("[STORE] " + error + "; nothing can be sold");
        // Drops whatever regions were filled in before parsing failed, so a half-read list is not
        // sold from.
        catalogue.regions.clear();
    } else if (!error.empty()) {
        Log::Warning("[STORE] " + error);
    }
    for (StoreRegion& region : catalogue.regions) {
        const std::string where = std::string("[STORE] ") + kAssetPath + ": region " +
                                  (region.codes.empty() ? std::string("(no codes)") : region.codes.front());
        if (region.decimals < 0 || region.decimals > StoreRegion::kMaxDecimals) {
            Log::Error(where + ": decimals " + std::to_string(region.decimals) + " is not 0 to " +
                       std::to_string(StoreRegion::kMaxDecimals) + "; prices show 2 decimals");
            region.decimals = 2;
        }
        // A price that cannot be shown is not sold: the product stays off that region's shelf.
        std::erase_if(region.prices, [&](const StorePrice& p) {
            // NaN fails this test too and is removed. PriceOf then returns -1 for the product,
            // which makes BuyProduct refuse it.
            if (p.price >= 0.0 && p.price <= StoreRegion::kMaxPrice) return false;
            Log::Error(where + ": the price of " + p.product +
                       " is not a price between 0 and 1e12; not sold");
            return true;
        });
    }
    return catalogue;
}

// An exact code match returns at once; otherwise the region containing defaultRegion is used, the
// last one if several do, and null if none does. The pointer refers to an element of regions and
// lasts as long as that vector is unchanged.
const StoreRegion* StoreCatalogue::ForRegion(const std::string& code) const {
    const StoreRegion* fallback = nullptr;
    for (const StoreRegion& region : regions)
        for (const std::string& c : region.codes) {
            if (c == code) return &region;
            if (c == defaultRegion) fallback = &region;
        }
    return fallback;
}

}  // namespace vk
