/*
 * Chooses one of three sets of scaling settings when the element starts, then leaves the work to a
 * CustomElementScaler. Start classifies the screen, fills in the new component and destroys this
 * one. The choice is therefore made once: a later change of screen shape is rescaled with the
 * settings picked here, without classifying again.
 */
#include "menus/CustomElementScalerThickAndThin.h"

#include <cmath>
#include <limits>

#include "menus/CustomElementScaler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/CanvasScaler.h"

namespace vk {

VK_REGISTER_COMPONENT(CustomElementScalerThickAndThin);

void CustomElementScalerThickAndThin::Reflect(Reflector& r) {
    r.Field("sensitivyDetectionScreenSize", sensitivyDetectionScreenSize);
    r.Field("resizeMode", resizeMode);
    r.Field("minThickScale", minThickScale);
    r.Field("maxThickScale", maxThickScale);
    r.Field("multiplierThickScale", multiplierThickScale);
    r.Field("ignoreThickMinScale", ignoreThickMinScale);
    r.Field("ignoreThickMaxScale", ignoreThickMaxScale);
    r.Field("minThinScale", minThinScale);
    r.Field("maxThinScale", maxThinScale);
    r.Field("multiplierThinScale", multiplierThinScale);
    r.Field("ignoreThinMinScale", ignoreThinMinScale);
    r.Field("ignoreThinMaxScale", ignoreThinMaxScale);
}

CustomElementScalerThickAndThin::ScreenSize CustomElementScalerThickAndThin::Classify(float screenRatio,
                                                                                      float referenceRatio,
                                                                                      float sensitivity) {
    float difference = std::fabs(screenRatio - referenceRatio);
    // Lets ratios that differ by float rounding alone count as equal even when sensitivity is 0.
    // The epsilon term keeps the tolerance from vanishing for small ratios.
    bool approximatelyEqual =
        difference < std::max(1e-6f * std::max(std::fabs(screenRatio), std::fabs(referenceRatio)),
                              std::numeric_limits<float>::epsilon() * 8.0f);
    if (difference <= std::fabs(sensitivity) || approximatelyEqual) return ScreenSize::Normal;
    return screenRatio < referenceRatio ? ScreenSize::Thick : ScreenSize::Thin;
}

void CustomElementScalerThickAndThin::Start() {
    CanvasScaler* scaler = CustomElementScaler::FindScaler(*this);
    if (!scaler) {
        Log::Error("CustomElementScalerThickAndThin need CanvasScaler to work");
        return;
    }
    ScreenSize kind = Classify(CustomElementScaler::ScreenRatio(),
                               CustomElementScaler::ReferenceRatio(*scaler), sensitivyDetectionScreenSize);
    auto* scaling = gameObject().AddComponent<CustomElementScaler>();
    switch (kind) {
        case ScreenSize::Thin:
            scaling->minScale = minThinScale;
            scaling->maxScale = maxThinScale;
            scaling->multiplierScale = multiplierThinScale;
            scaling->ignoreMinScale = ignoreThinMinScale;
            scaling->ignoreMaxScale = ignoreThinMaxScale;
            // On a wider screen the plain ratio is above 1 and would enlarge, so shrinking needs
            // the inverse: 0.75 / 0.5625 is about 1.33, its inverse 0.75.
            scaling->inverseScale = resizeMode == ResizeMode::ResizeSmaller;
            break;
        case ScreenSize::Thick:
            scaling->minScale = minThickScale;
            scaling->maxScale = maxThickScale;
            scaling->multiplierScale = multiplierThickScale;
            scaling->ignoreMinScale = ignoreThickMinScale;
            scaling->ignoreMaxScale = ignoreThickMaxScale;
            // On a narrower screen the plain ratio already shrinks, so here growing needs the
            // inverse. The grown size still has to fit under maxThickScale unless that bound is
            // ignored.
            scaling->inverseScale = resizeMode == ResizeMode::ResizeBigger;
            break;
        case ScreenSize::Normal: {
            Vector2 current = transform().localScale();
            // Equal minimum and maximum pin the element to its present scale whatever the ratio,
            // so it also keeps that size if the screen changes shape later.
            scaling->minScale = current;
            scaling->maxScale = current;
            scaling->multiplierScale = {1.0f, 1.0f};
            scaling->ignoreMinScale = false;
            scaling->ignoreMaxScale = false;
            scaling->inverseScale = false;
            break;
        }
    }
    Destroy(this);
}

}  // namespace vk
