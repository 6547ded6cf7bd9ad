#pragma once
// The store's own record of what this device bought, in a file of its own in the data folder
// ("store_purchases.json"), apart from the profile: restoring purchases reads it, so a fresh
// profile gets back what was bought for good.
#include <string>
#include <vector>

namespace vk {

class Reflector;

struct StorePurchase {
    std::string product;
    int productType = 0;  // IAPProduct::kConsumable or kNonConsumable
    std::string currency;
    double price = 0.0;
    std::string date;  // local date and time of the purchase
    void Reflect(Reflector& r);
};

struct StorePurchaseRecord {
    static constexpr const char* kFileName = "store_purchases.json";

    std::vector<StorePurchase> purchases;

    // The record on disk; empty when there is none. An unreadable file is reported and left in
    // place (`readable` false), so a later Save cannot wipe what it holds.
    static StorePurchaseRecord Read(bool* readable = nullptr);
    bool Save();
    void Reflect(Reflector& r);
};

}  // namespace vk
