/*
 * Sets the canvas scaler's match value to one of its two ends, never a blend, from the screen's
 * aspect. Awake does the work, and Update repeats it when the screen's size version has moved on.
 */
#include "menus/CanvasScalerRatioMatch.h"

#include "menus/CustomElementScaler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/CanvasScaler.h"

namespace vk {

VK_REGISTER_COMPONENT(CanvasScalerMatchToAspectRation);

void CanvasScalerMatchToAspectRation::Reflect(Reflector& r) {
    r.Field("inverseScale", inverseScale);
}

float CanvasScalerMatchToAspectRation::MatchFor(float screenRatio, bool inverse) {
    // A 3:4 screen has 0.75 > 0.5625 and matches height; exactly 9:16 is not greater and matches
    // width.
    bool matchHeight = screenRatio > kReferenceRatio;
    if (inverse) matchHeight = !matchHeight;
    return matchHeight ? 1.0f : 0.0f;
}

void CanvasScalerMatchToAspectRation::Awake() {
    screenVersion_ = Screen::sizeVersion();
    if (CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>())
        scaler->matchWidthOrHeight = MatchFor(CustomElementScaler::ScreenRatio(), inverseScale);
}

void CanvasScalerMatchToAspectRation::Update() {
    if (screenVersion_ != Screen::sizeVersion()) Awake();
}

}  // namespace vk
