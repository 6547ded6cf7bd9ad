/*
 * Gives a banner its picture and height, and opens the stored link when the button on the same
 * object is pressed.
 */
#include "ads/BannerAds.h"

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(BannerAds);

void BannerAds::Reflect(Reflector& r) {
    r.Field("AdAddress", AdAddress);
    r.Field("visible", visible);
    r.Method("OnButtonPressed", [this] { OnButtonPressed(); });
}

void BannerAds::Awake() {
    if (auto* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener([this] { OnButtonPressed(); });
}

// Image and rect are both optional: a missing one is skipped, and visible still becomes true,
// which is what lets presses through.
void BannerAds::SetSprite(const std::string& sprite) {
    if (auto* image = gameObject().GetComponent<Image>()) {
        image->sprite = sprite;
        image->color = Color{1, 1, 1, 1};
    }
    visible = true;
    // The width stays as laid out; just the height is forced, to 460.
    if (auto* rect = gameObject().GetComponent<RectTransform>())
        rect->SetSizeDelta({rect->sizeDelta().x, kHeight});
}

void BannerAds::OnButtonPressed() {
    if (visible) Device::OpenURL(AdAddress);
}

}  // namespace vk
