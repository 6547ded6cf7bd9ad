#pragma once
// A pack of gems: consumable. The catalogue sells none today; the class is ready for one.
#include "store/IAPProductBase.h"

namespace vk {

class IAPGemsProduct final : public IAPProductBase, public IAPProductDescription {
public:
    IAPGemsProduct(std::string productId, int amount) : IAPProductBase(std::move(productId)), gems(amount) {}
    int ProductType() const override { return kConsumable; }
    std::string Category() const override { return "Gems"; }
    void Consume() override;
    std::string Description() const override { return std::to_string(gems); }

    int gems = 0;
};

}  // namespace vk
