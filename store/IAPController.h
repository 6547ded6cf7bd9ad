#pragma once
// Owns the product catalogue and grants what a completed purchase gives. The store behind it is
// reached through IStore (the local store in this build). Lives across scenes from the loading
// scene on; buttons reach it through BuyIap.
#include <memory>
#include <string>
#include <vector>

#include "core/Subject.h"
#include "platform/core/Component.h"
#include "store/IAPProduct.h"
#include "store/IStore.h"

namespace vk {

class IAPController : public Component {
    VK_COMPONENT(IAPController)
public:
    static inline thread_local Multicast<IAPProduct*> OnIAPBought;

    std::vector<std::unique_ptr<IAPProduct>> _products;
    IStore* _store = nullptr;

    // The controller in the running scenes, or null.
    static IAPController* Find();
    // Finds it, or creates it on an object of its own (runs that skip the loading scene).
    static IAPController& EnsureCreated();

    void Awake() override;

    void InitializeProducts();
    IAPProduct* GetProduct(const std::string& id) const;
    std::string GetProductLocalizedPriceString(const std::string& productId) const;
    void BuyProduct(const std::string& productId);
    // Asks the store to grant again what this device bought for good.
    void RestorePurchases();
    // Grants a completed purchase and saves the profile; false for a product outside the catalogue.
    bool ConsumeProduct(const std::string& productId);
};

}  // namespace vk
