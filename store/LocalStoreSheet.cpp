/*
 * Shows one purchase and returns one answer to the LocalStore that opened it. Begin fills in the
 * texts, registers for the back key and, in a scripted run, starts the timer that answers. Buy and
 * Cancel, whether from a button, the back key or that timer, share the answered_ flag, so the
 * first one wins. After Buy the sheet stays up until the store calls ShowDone or ShowFailed, which
 * close it after a short delay.
 */
#include "store/LocalStoreSheet.h"

#include "audio/AudioController.h"
#include "localization/LanguageController.h"
#include "localization/StringFormater.h"
#include "localization/StringIds.h"
#include "menus/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/IAPController.h"
#include "store/LocalStore.h"

namespace vk {

VK_REGISTER_COMPONENT(LocalStoreSheet);

namespace {
std::string Translated(const char* id) {
    return LanguageController::Translated(id);
}
void PlayButtonSound() {
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
}
// The product's name and what it gives, in the player's language.
std::pair<std::string, std::string> Describe(const std::string& productId) {
    IAPController* controller = IAPController::Find();
    IAPProduct* product = controller ? controller->GetProduct(productId) : nullptr;
    if (product && product->Category() == "NoAds")
        return {Translated(StringIds::Store_NoAds), Translated(StringIds::Store_NoAdsBody)};
    // The description is a separate base class of the product, so it takes a dynamic_cast to reach
    // it. A null product casts to null and falls through to the bare id below.
    if (auto* amount = dynamic_cast<IAPProductDescription*>(product)) {
        // Description() must be a whole number in plain digits, such as "3000", because std::stoi
        // throws on text that does not start with a number.
        const std::string number = StringFormater::NumberThousandSpaces(std::stoi(amount->Description()));
        return {LanguageController::Translated(StringIds::Store_Coins, &number),
                Translated(StringIds::Store_CoinsBody)};
    }
    return {productId, ""};
}
}  // namespace

void LocalStoreSheet::Reflect(Reflector& r) {
    r.Field("icon", icon);
    r.Field("titleText", titleText);
    r.Field("descriptionText", descriptionText);
    r.Field("priceText", priceText);
    r.Field("statusText", statusText);
    r.Field("buttons", buttons);
    r.Method("Buy", [this] { Buy(); });
    r.Method("Cancel", [this] { Cancel(); });
}

void LocalStoreSheet::Begin(LocalStore& store, const std::string& productId, const std::string& price,
                            const std::optional<std::string>& autoAnswer) {
    store_ = Ref<LocalStore>::From(&store);
    productId_ = productId;
    auto [title, description] = Describe(productId);
    IAPController* controller = IAPController::Find();
    IAPProduct* product = controller ? controller->GetProduct(productId) : nullptr;
    if (icon && product) icon->sprite = product->Category() == "NoAds" ? "icon_noads" : "coin";
    if (titleText) titleText->SetText(title);
    if (descriptionText) descriptionText->SetText(description);
    if (priceText) priceText->SetText(price);
    if (statusText) statusText->SetText("");
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) registered_ = back->RegisterObject(this);
    // "fail" also presses Buy here; the failure itself is produced later by LocalStore::Process.
    if (autoAnswer) StartRoutine(AutoAnswer(*autoAnswer != "decline"));
}

Routine LocalStoreSheet::AutoAnswer(bool buy) {
    co_await Wait::RealSeconds(kAutoAnswerSeconds);
    buy ? Buy() : Cancel();
}

void LocalStoreSheet::Buy() {
    if (answered_) return;
    // Set before anything else happens, so a second tap or a scripted answer arriving later finds
    // it true and returns.
    answered_ = true;
    PlayButtonSound();
    // From here on the back key no longer reaches the sheet, so a purchase being processed cannot
    // be cancelled with it.
    StopBackKey();
    if (buttons) buttons->SetActive(false);
    if (statusText) statusText->SetText(Translated(StringIds::Store_Processing));
    if (LocalStore* store = store_.get()) store->OnBuyPressed(productId_);
}

void LocalStoreSheet::Cancel() {
    if (answered_) return;
    answered_ = true;
    PlayButtonSound();
    StopBackKey();
    // The store is told before the object goes; as answered_ is already true, OnDestroy does not
    // report a second cancel.
    if (LocalStore* store = store_.get()) store->OnCancelPressed(productId_);
    Runtime::Current().Destroy(&gameObject());
}

void LocalStoreSheet::OnBackAction() {
    Cancel();
}

void LocalStoreSheet::ShowDone() {
    if (statusText) statusText->SetText(Translated(StringIds::Store_Done));
    // With one second of processing before it, an approved purchase closes about 1.8 seconds after
    // Buy, and a failed one after about 2.5.
    StartRoutine(CloseAfter(kDoneSeconds));
}

void LocalStoreSheet::ShowFailed() {
    if (statusText) statusText->SetText(Translated(StringIds::Store_Failed));
    StartRoutine(CloseAfter(kFailedSeconds));
}

Routine LocalStoreSheet::CloseAfter(double seconds) {
    co_await Wait::RealSeconds(seconds);
    Runtime::Current().Destroy(&gameObject());
}

void LocalStoreSheet::StopBackKey() {
    // Buy or Cancel may have unregistered already when OnDestroy calls this again, so the flag
    // limits it to one removal per registration.
    if (!registered_) return;
    registered_ = false;
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

void LocalStoreSheet::OnDestroy() {
    StopBackKey();
    // Taken away unanswered: the store hears a cancel, so it does not wait for an answer forever.
    if (answered_) return;
    answered_ = true;
    if (LocalStore* store = store_.get()) store->OnCancelPressed(productId_);
}

}  // namespace vk
