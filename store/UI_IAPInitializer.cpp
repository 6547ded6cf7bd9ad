/*
 * Fills a shop tile once, in Start, from the store controller and then hands presses to BuyIap.
 * The controller may be absent: each look-up allows for null, and the tile then falls back to its
 * language section for the price.
 */
#include "store/UI_IAPInitializer.h"

#include "localization/LanguageController.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "store/BuyIap.h"
#include "store/IAPController.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_IAPInitializer);

void UI_IAPInitializer::Reflect(Reflector& r) {
    r.Field("priceText", priceText);
    r.Field("descriptionText", descriptionText);
    r.Field("button", button);
    r.Field("IAP_ID", IAP_ID);
    r.Field("DefaultPriceSection", DefaultPriceSection);
    r.Method("OnProductPressed", [this] { OnProductPressed(); });
}

void UI_IAPInitializer::Start() {
    const IAPController* store = IAPController::Find();
    if (Text* price = priceText.get()) {
        std::string text = store ? store->GetProductLocalizedPriceString(IAP_ID) : std::string();
        // If both the store and the section give nothing, the empty text is still written,
        // replacing what the template held.
        if (text.empty() && !DefaultPriceSection.empty())
            text = LanguageController::Translated(DefaultPriceSection);
        price->SetText(text);
    }
    // The text changes only for a product that carries a description; otherwise the template's own
    // text stays.
    if (Text* description = descriptionText.get())
        if (const IAPProduct* product = store ? store->GetProduct(IAP_ID) : nullptr)
            if (const auto* described = dynamic_cast<const IAPProductDescription*>(product))
                description->SetText(described->Description());
    if (Button* pressed = button.get()) pressed->onClick.AddListener([this] { OnProductPressed(); });
}

void UI_IAPInitializer::OnProductPressed() {
    // The button sound, the controller's look-up and the purchase.
    BuyIap::BuyIapRequest(IAP_ID);
}

}  // namespace vk
