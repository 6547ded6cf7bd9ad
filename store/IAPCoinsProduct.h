#pragma once
// A pack of coins: consumable, bought as often as the player likes.
#include "store/IAPProductBase.h"

namespace vk {

class IAPCoinsProduct final : public IAPProductBase, public IAPProductDescription {
public:
    IAPCoinsProduct(std::string productId, int amount)
        : IAPProductBase(std::move(productId)), coins(amount) {}
    int ProductType() const override { return kConsumable; }
    std::string Category() const override { return "Coins"; }
    void Consume() override;
    std::string Description() const override { return std::to_string(coins); }

    int coins = 0;
};

}  // namespace vk
