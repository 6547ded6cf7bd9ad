/*
 * Multiplies an element's design scale by how far the screen's aspect is from the reference
 * aspect. Start records the design scale and Apply computes from it, both then and whenever Update
 * sees a new screen size version. The static helpers supply the aspects and also serve the other
 * scaling components.
 */
#include "menus/CustomElementScaler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/CanvasScaler.h"

namespace vk {

VK_REGISTER_COMPONENT(CustomElementScaler);

void CustomElementScaler::Reflect(Reflector& r) {
    r.Field("minScale", minScale);
    r.Field("maxScale", maxScale);
    r.Field("multiplierScale", multiplierScale);
    r.Field("ignoreMinScale", ignoreMinScale);
    r.Field("ignoreMaxScale", ignoreMaxScale);
    r.Field("inverseScale", inverseScale);
}

CanvasScaler* CustomElementScaler::FindScaler(Component& element) {
    return element.gameObject().GetComponentInParent<CanvasScaler>();
}

float CustomElementScaler::ReferenceRatio(const CanvasScaler& scaler) {
    return scaler.referenceResolution.x / scaler.referenceResolution.y;
}

float CustomElementScaler::ScreenRatio() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector2 CustomElementScaler::ScaledFor(Vector2 current, float screenRatio, float referenceRatio) const {
    // For a 0.45 screen and a 0.5625 reference the plain ratio is 0.8 and the inverse 1.25. The
    // default maxScale of 1 then holds the inverse result at 1 for an element of scale 1.
    float ratio = inverseScale ? referenceRatio / screenRatio : screenRatio / referenceRatio;
    float x = current.x * ratio * multiplierScale.x;
    float y = current.y * ratio * multiplierScale.y;
    if (!ignoreMinScale) {
        x = std::max(x, minScale.x);
        y = std::max(y, minScale.y);
    }
    // Applied last, so the maximum wins if the bounds cross.
    if (!ignoreMaxScale) {
        x = std::min(x, maxScale.x);
        y = std::min(y, maxScale.y);
    }
    return {x, y};
}

void CustomElementScaler::Start() {
    if (!FindScaler(*this)) {
        Log::Error("CustomElementScaler need CanvasScaler to work");
        return;
    }
    // Must be read before Apply overwrites the transform. Later changes start from this value
    // again; starting from the current scale would compound the ratios.
    designScale_ = transform().localScale();
    Apply();
}

void CustomElementScaler::Update() {
    if (screenVersion_ != Screen::sizeVersion()) Apply();
}

void CustomElementScaler::Apply() {
    screenVersion_ = Screen::sizeVersion();
    if (CanvasScaler* scaler = FindScaler(*this))
        transform().SetLocalScale(ScaledFor(designScale_, ScreenRatio(), ReferenceRatio(*scaler)));
}

}  // namespace vk
