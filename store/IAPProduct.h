#pragma once
// A product the store sells and what buying it grants.
#include <string>

namespace vk {

class IAPProduct {
public:
    // The store's product kinds.
    static constexpr int kConsumable = 0;
    static constexpr int kNonConsumable = 1;

    virtual ~IAPProduct() = default;
    virtual const std::string& ID() const = 0;
    virtual int ProductType() const = 0;
    virtual std::string Category() const = 0;
    // Grants the product; the caller saves the profile.
    virtual void Consume() = 0;
};

// A product whose shop tile shows a text of its own (the amount it grants).
class IAPProductDescription {
public:
    virtual ~IAPProductDescription() = default;
    virtual std::string Description() const = 0;
};

}  // namespace vk
