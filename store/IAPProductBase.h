#pragma once
// The id every product carries; what it is and grants is up to the subclasses.
#include <string>

#include "store/IAPProduct.h"

namespace vk {

class IAPProductBase : public IAPProduct {
public:
    explicit IAPProductBase(std::string productId) : id(std::move(productId)) {}
    const std::string& ID() const override { return id; }

    std::string id;
};

}  // namespace vk
