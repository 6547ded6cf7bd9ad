/*
 * Keeps the list of products and connects buy buttons, the store and the player's profile. Awake
 * fills the list and hands it to a LocalStore on the same object; BuyProduct and RestorePurchases
 * then forward to that store. The store answers later by calling ConsumeProduct, which looks the
 * id up, grants the product, saves and tells the listeners of OnIAPBought.
 */
#include "store/IAPController.h"

#include "core/PurchaseRestore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "profile/UserPreferences.h"
#include "store/IAPCoinsProduct.h"
#include "store/IAPNoAdsProduct.h"
#include "store/LocalStore.h"

namespace vk {

VK_REGISTER_COMPONENT(IAPController);

namespace {
// The options panel's restore button (iOS) asks the controller in the scene, if there is one.
const bool restoreRegistered = PurchaseRestore::Register([] {
    // The lookup happens at the moment of the request, because this callback is registered during
    // static initialization, before a scene can exist.
    if (IAPController* controller = IAPController::Find())
        controller->RestorePurchases();
    else
        Log::Warning("No store controller in the scene to restore purchases with");
});
}  // namespace

IAPController* IAPController::Find() {
    if (!Runtime::HasCurrent()) return nullptr;
    IAPController* found = Runtime::Current().FindObjectOfType<IAPController>();
    // An object already marked destroyed may still be found, so it is reported as null.
    return found && !found->isDestroyed() ? found : nullptr;
}

IAPController& IAPController::EnsureCreated() {
    if (IAPController* found = Find()) return *found;
    // Reached both when no controller exists and when there is no Runtime, and this line needs a
    // current one.
    return *Runtime::Current().CreateObject("IAPController")->AddComponent<IAPController>();
}

void IAPController::Awake() {
    gameObject().MarkPersistent();
    // The list has to be filled before the store is initialized, since LocalStore copies ids and
    // kinds from it at that point.
    InitializeProducts();
    auto* store = gameObject().AddComponent<LocalStore>();
    _store = store;
    _store->Initialize(*this, _products);
    Log::Info(std::string("Quorvane: Initialized IAP Controller: ") + _store->ClassName());
}

void IAPController::InitializeProducts() {
    // Clearing first lets the method run again without duplicates, but it frees the old products,
    // so pointers obtained from GetProduct must not be kept across it.
    _products.clear();
    _products.push_back(std::make_unique<IAPCoinsProduct>("vex_iap_coins1", 3000));
    _products.push_back(std::make_unique<IAPCoinsProduct>("vex_iap_coins2", 7000));
    _products.push_back(std::make_unique<IAPCoinsProduct>("vex_iap_coins3", 20000));
    _products.push_back(std::make_unique<IAPCoinsProduct>("vex_iap_coins4", 70000));
    _products.push_back(std::make_unique<IAPNoAdsProduct>("vex_iap_noads"));
    _products.push_back(std::make_unique<IAPNoAdsProduct>("vex_iap_discount_noads"));
}

IAPProduct* IAPController::GetProduct(const std::string& id) const {
    for (const auto& p : _products)
        if (p->ID() == id) return p.get();
    return nullptr;
}

std::string IAPController::GetProductLocalizedPriceString(const std::string& productId) const {
    // Gives "" before Awake has set the store, the same answer the store gives while it is not
    // ready.
    return _store ? _store->GetLocalizedPrice(productId) : "";
}

void IAPController::BuyProduct(const std::string& productId) {
    if (_store) _store->BuyProduct(productId);
}

void IAPController::RestorePurchases() {
    if (_store) _store->RestorePurchases();
}

bool IAPController::ConsumeProduct(const std::string& productId) {
    Log::Info("Zakupiono: " + productId);
    IAPProduct* product = GetProduct(productId);
    if (!product) {
        Log::Info("ProcessPurchase: FAIL. Unrecognized product: " + productId);
        return false;
    }
    product->Consume();
    // The save follows the grant so that it includes it, and the event comes last, so its
    // listeners see a profile already changed and handed over for saving.
    UserPreferences::SaveLive();
    OnIAPBought.Invoke(product);
    return true;
}

}  // namespace vk
