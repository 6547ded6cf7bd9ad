/*
 * Simulates a store with timed routines. Initialize copies the product kinds and starts StartUp,
 * which loads the prices and picks the device's region before setting ready_. BuyProduct opens a
 * sheet, whose answer comes back through OnCancelPressed or OnBuyPressed; the latter runs Process,
 * which records the purchase and then has the controller grant it. RestorePurchases reads the same
 * record and grants without a sheet. sheet_ holds the open purchase and blocks a second one until
 * it is answered.
 */
#include "store/LocalStore.h"

#include <chrono>
#include <ctime>

#include "analytics/AppsFlyerController.h"
#include "analytics/YandexAnalyticsController.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "store/IAPController.h"
#include "store/LocalStoreSheet.h"
#include "store/StorePurchaseRecord.h"

namespace vk {

VK_REGISTER_COMPONENT(LocalStore);

namespace {
// Held inside a function so that the value is constructed on first use, whatever the order of
// static initialization.
std::optional<std::string>& RunModeSlot() {
    static std::optional<std::string> mode;
    return mode;
}
std::string NowText() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Device::Now());
    char buf[32];
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}
}  // namespace

void LocalStore::SetRunMode(std::optional<std::string> mode) {
    RunModeSlot() = std::move(mode);
}
const std::optional<std::string>& LocalStore::RunMode() {
    return RunModeSlot();
}
// The match is exact and case-sensitive. "approve" has no branch of its own elsewhere: the sheet
// presses Buy for a mode other than "decline", and Process completes for a mode other than "fail".
bool LocalStore::IsMode(const std::string& mode) {
    return mode == "approve" || mode == "decline" || mode == "fail";
}

void LocalStore::LogEvent(const std::string& productId, const char* event) {
    Log::Info("store-event product=" + productId + " event=" + event);
}

void LocalStore::Initialize(IAPController& mainController,
                            const std::vector<std::unique_ptr<IAPProduct>>& products) {
    // Done ahead of the ready check, so a repeated call still switches to the new controller while
    // keeping the loaded catalogue.
    mainController_ = Ref<IAPController>::From(&mainController);
    if (ready_) return;
    kinds_.clear();
    // Ids and kinds are copied, so the store holds no pointers into the controller's list; a
    // product added there later is unknown here until the kinds are rebuilt.
    for (const auto& p : products) kinds_[p->ID()] = p->ProductType();
    StartRoutine(StartUp());
}

Routine LocalStore::StartUp() {
    co_await Wait::RealSeconds(kStartSeconds);
    catalogue_ = StoreCatalogue::Load();
    // region_ points into catalogue_, so catalogue_ must not be reassigned or its regions changed
    // while region_ is in use.
    region_ = catalogue_.ForRegion(Device::RegionCode());
    if (!region_) {
        Log::Info("OnInitializeFaile: NoProductsAvailable");
        co_return;
    }
    // Set after region_ is known to be non-null; the price and purchase code relies on this and
    // dereferences region_ once ready_ is true. Without a region the store stays not ready.
    ready_ = true;
    Log::Info("On Initialized: PASS (region " + Device::RegionCode() + ", " + region_->currency + ")");
}

std::string LocalStore::GetLocalizedPrice(const std::string& productId) {
    if (!ready_ || !kinds_.count(productId)) return "";
    const double price = region_->PriceOf(productId);
    // A negative price is PriceOf's sign for a product the region does not list.
    return price < 0 ? "" : region_->Format(price);
}

bool LocalStore::BuyProduct(const std::string& productId) {
    if (!ready_) {
        Log::Info("Not initialized");
        return false;
    }
    // A product must be in the controller's list and have a price in this region, and no other
    // sheet may be awaiting its answer.
    if (!kinds_.count(productId) || region_->PriceOf(productId) < 0 || sheet_) {
        Log::Info("Product ID: " + productId + " Fail purchasing product");
        return false;
    }
    GameObject* obj = Templates::Instantiate(kSheetTemplate);
    LocalStoreSheet* sheet = obj ? obj->GetComponentInChildren<LocalStoreSheet>(true) : nullptr;
    if (!sheet) {
        // The template was instantiated but holds no sheet component, so the object is removed
        // again rather than left in the scene.
        if (obj) Runtime::Current().Destroy(obj);
        Log::Info("Fail to purchasing product: " + productId);
        return false;
    }
    Log::Info("Purchasing product: " + productId);
    // Remembered so that ProcessPurchase can tell a purchase started here and report it to
    // analytics.
    productToBuy = productId;
    LogEvent(productId, "requested");
    obj->MarkPersistent();  // the sheet is the store's, above whatever scene is behind it
    sheet_ = Ref<LocalStoreSheet>::From(sheet);
    sheet->Begin(*this, productId, GetLocalizedPrice(productId), RunMode());
    return true;
}

void LocalStore::OnCancelPressed(const std::string& productId) {
    // Frees the slot, so the next BuyProduct can open a sheet.
    sheet_ = {};
    Log::Info("PurchaseFailed. Product: " + productId + " reason: UserCancelled");
    LogEvent(productId, "cancelled");
}

void LocalStore::OnBuyPressed(const std::string& productId) {
    StartRoutine(Process(productId));
}

// The id is taken by value because the routine resumes a second later, when the string the caller
// passed by reference may be gone.
Routine LocalStore::Process(std::string productId) {
    co_await Wait::RealSeconds(kProcessingSeconds);
    LocalStoreSheet* sheet = sheet_.get();
    // The pointer is taken out before the slot is cleared: this sheet still has to show the
    // result, while a new purchase may already begin.
    sheet_ = {};
    if (RunMode() && *RunMode() == "fail") {
        Log::Info("PurchaseFailed. Product: " + productId + " reason: PaymentDeclined");
        LogEvent(productId, "failed");
        if (sheet) sheet->ShowFailed();
        co_return;
    }
    bool readable = true;
    StorePurchaseRecord record = StorePurchaseRecord::Read(&readable);
    record.purchases.push_back(
        {productId, kinds_[productId], region_->currency, region_->PriceOf(productId), NowText()});
    // An unreadable record is not saved, since that would replace the earlier purchases with a
    // list holding just this one.
    if (!readable || !record.Save()) {
        // The store could not keep the purchase: it is not charged and nothing is granted.
        Log::Info("PurchaseFailed. Product: " + productId + " reason: StoreRecordUnavailable");
        LogEvent(productId, "failed");
        if (sheet) sheet->ShowFailed();
        co_return;
    }
    LogEvent(productId, "purchased");
    if (sheet) sheet->ShowDone();
    // Granting comes after the record is saved, so a non-consumable that was granted can be found
    // by a later restore.
    ProcessPurchase(productId);
}

void LocalStore::ProcessPurchase(const std::string& productId) {
    IAPController* controller = mainController_.get();
    if (controller) controller->ConsumeProduct(productId);
    // Restores call ConsumeProduct directly and bypass this method, so they are not reported as
    // new revenue.
    if (productToBuy == productId) SendPurchaseAnalytics(productId);
    productToBuy.clear();
}

void LocalStore::SendPurchaseAnalytics(const std::string& productId) {
    IAPController* controller = mainController_.get();
    IAPProduct* product = controller ? controller->GetProduct(productId) : nullptr;
    if (!product || !region_) return;
    const double price = region_->PriceOf(productId);
    YandexAnalyticsController::PaymentSucceed(productId, region_->currency, price, product->Category());
    YandexAnalyticsController::ReportRevenue(price, region_->currency);
    AppsFlyerController::TrackEvent(
        "af_purchase",
        {{"af_currency", region_->currency},
         {"af_revenue", region_->Number(price, false)},
         {"af_quantity", "1"},
         {"af_content_type",
          product->ProductType() == IAPProduct::kConsumable ? "Consumable" : "NonConsumable"}});
}

void LocalStore::RestorePurchases() {
    if (!ready_) {
        Log::Info("Not initialized");
        return;
    }
    IAPController* controller = mainController_.get();
    const StorePurchaseRecord record = StorePurchaseRecord::Read();
    std::map<std::string, bool> done;
    for (const StorePurchase& p : record.purchases) {
        // The kind is tested first because done[...] inserts a missing key, and consumables would
        // then be counted below. A record with one coin pack and the same no-ads product twice
        // gives one grant and a count of 1.
        if (p.productType != IAPProduct::kNonConsumable || done[p.product]) continue;
        done[p.product] = true;
        LogEvent(p.product, "restored");
        if (controller) controller->ConsumeProduct(p.product);
    }
    Log::Info("[STORE] Restore finished: " + std::to_string(done.size()) + " product(s) restored");
}

}  // namespace vk
