#pragma once
// A store of our own for the desktop build. A purchase opens a confirmation sheet (product, price
// in the region's currency, Buy / Cancel) and completes, is cancelled or fails; a completed one is
// written to the store's own record of this device's purchases, which a restore reads to grant
// non-consumables again. Prices come from the catalogue for the device's region. Every step is one
// log line:
//   store-event product=<id> event=requested|purchased|cancelled|failed|restored
// The store is ready a moment after it starts, as a real one answers asynchronously.
#include <map>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "store/IStore.h"
#include "store/StoreCatalogue.h"

namespace vk {

class LocalStoreSheet;

class LocalStore : public Component, public IStore {
    VK_COMPONENT(LocalStore)
public:
    static constexpr const char* kSheetTemplate = "Prefabs/UI/LocalStoreSheet";
    static constexpr double kStartSeconds = 0.3;       // real seconds until the store is ready
    static constexpr double kProcessingSeconds = 1.0;  // Buy pressed to the store's answer

    // "approve", "decline" or "fail": how the sheet is answered in this run (by itself); unset,
    // the player answers. Process-wide, set from the command line.
    static void SetRunMode(std::optional<std::string> mode);
    static const std::optional<std::string>& RunMode();
    static bool IsMode(const std::string& mode);

    std::string productToBuy;  // the purchase started in this run, until it is processed

    void Initialize(IAPController& mainController,
                    const std::vector<std::unique_ptr<IAPProduct>>& products) override;
    bool BuyProduct(const std::string& productId) override;
    void RestorePurchases() override;
    std::string GetLocalizedPrice(const std::string& productId) override;
    const char* ClassName() const override { return "LocalStore"; }

    bool Ready() const { return ready_; }
    const StoreRegion* Region() const { return region_; }
    LocalStoreSheet* Sheet() const { return sheet_.get(); }

    // The sheet's answers.
    void OnBuyPressed(const std::string& productId);
    void OnCancelPressed(const std::string& productId);

    static void LogEvent(const std::string& productId, const char* event);

private:
    Routine StartUp();
    Routine Process(std::string productId);
    void ProcessPurchase(const std::string& productId);
    void SendPurchaseAnalytics(const std::string& productId);

    Ref<IAPController> mainController_;
    std::map<std::string, int> kinds_;  // product id -> IAPProduct::kConsumable / kNonConsumable
    StoreCatalogue catalogue_;
    const StoreRegion* region_ = nullptr;
    bool ready_ = false;
    Ref<LocalStoreSheet> sheet_;
};

}  // namespace vk
