#pragma once
// The local store's price list: for each region the game knows, its currency, how prices are
// written there and the price of every product. Read from "Config/StoreCatalogue"; a region not
// listed pays the default region's prices.
#include <string>
#include <vector>

namespace vk {

class Reflector;

struct StorePrice {
    std::string product;
    double price = 0.0;
    void Reflect(Reflector& r);
};

struct StoreRegion {
    // Beyond these a price cannot be written exactly (a double's digits, a 64-bit count of cents).
    static constexpr int kMaxDecimals = 4;
    static constexpr double kMaxPrice = 1e12;

    std::vector<std::string> codes;  // upper-case region codes
    std::string currency;            // ISO code
    std::string pattern = "{0}";     // "{0}" is the amount: "${0}", "{0} zł"
    std::string decimalSeparator = ".";
    std::string thousandsSeparator;
    int decimals = 2;
    std::vector<StorePrice> prices;

    // The price of a product, or a negative value when it is not sold here.
    double PriceOf(const std::string& product) const;
    // The amount in this region's form: 4.99 -> "4,99 zł"; "" when Number gives none.
    std::string Format(double amount) const;
    // The bare number in this region's form: "4,99" (with or without thousands separators); ""
    // for an amount that is negative, not finite or above kMaxPrice.
    std::string Number(double amount, bool thousands = true) const;
    void Reflect(Reflector& r);
};

struct StoreCatalogue {
    static constexpr const char* kAssetPath = "Config/StoreCatalogue";

    std::string defaultRegion = "US";
    std::vector<StoreRegion> regions;

    // Empty (logged) when the asset is missing or unreadable.
    static StoreCatalogue Load();
    // The region of this code, else the default region; null when neither is listed.
    const StoreRegion* ForRegion(const std::string& code) const;
    void Reflect(Reflector& r);
};

}  // namespace vk
