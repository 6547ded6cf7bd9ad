#pragma once
// A shop tile: on its first frame it writes the store's price for its product (or the fallback
// text while the store has none), the product's description (a pack's amount), and makes its
// button buy the product.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Button;
class Text;

class UI_IAPInitializer : public Component {
    VK_COMPONENT(UI_IAPInitializer)
public:
    Ref<Text> priceText;        // optional
    Ref<Text> descriptionText;  // optional
    Ref<Button> button;         // optional
    std::string IAP_ID;
    std::string DefaultPriceSection;  // language section shown when the store has no price

    void Start() override;
    void Reflect(Reflector& r) override;

    void OnProductPressed();
};

}  // namespace vk
