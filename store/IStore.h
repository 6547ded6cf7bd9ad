#pragma once
// The store the game sells through. Answers to a purchase come later, through the controller's
// ConsumeProduct (completed) or only a log line (cancelled, failed).
#include <memory>
#include <string>
#include <vector>

#include "store/IAPProduct.h"

namespace vk {

class IAPController;

class IStore {
public:
    virtual ~IStore() = default;
    virtual void Initialize(IAPController& mainController,
                            const std::vector<std::unique_ptr<IAPProduct>>& products) = 0;
    // False when the purchase could not be started (store not ready, product unknown).
    virtual bool BuyProduct(const std::string& productId) = 0;
    virtual void RestorePurchases() = 0;
    // The price with its currency as the store shows it; "" while not ready or unknown.
    virtual std::string GetLocalizedPrice(const std::string& productId) = 0;
    virtual const char* ClassName() const = 0;
};

}  // namespace vk
