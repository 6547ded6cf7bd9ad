/*
 * Works out how many screen pixels one canvas unit covers, either as a fixed factor or from the
 * screen's size against a reference, and remembers the last screen-based result. Scene data stores
 * the mode by name.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(CanvasScaler);

const char* ScaleModeName(CanvasScaler::ScaleMode m) {
    return m == CanvasScaler::ScaleMode::ConstantPixelSize ? "ConstantPixelSize" : "ScaleWithScreenSize";
}

bool ParseScaleMode(const std::string& name, CanvasScaler::ScaleMode& out) {
    if (name == "ConstantPixelSize") {
        out = CanvasScaler::ScaleMode::ConstantPixelSize;
        return true;
    }
    if (name == "ScaleWithScreenSize") {
        out = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        return true;
    }
    return false;
}

float CanvasScaler::ScaleWithScreenSize(Vector2 reference, float match, float w, float h) {
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes,
    // before the division and logarithm.
    if (!(reference.x > 0) || !(reference.y > 0) || !(w > 0) || !(h > 0)) return 1.0f;
    const float logW = std::log2(w / reference.x);
    const float logH = std::log2(h / reference.y);
    // Blending logarithms balances doubling against halving. For a 1080 x 1920 reference on a 2160
    // x 1920 screen, the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(mathf::Lerp(logW, logH, match));
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Every input of the calculation is compared, so changing a public field takes effect at the
    // next call without a notification. A new input must be added to this test and to Memo.
    if (!memo_.valid || memo_.reference != referenceResolution || memo_.match != matchWidthOrHeight ||
        memo_.width != w || memo_.height != h) {
        memo_ = {true,
                 referenceResolution,
                 matchWidthOrHeight,
                 w,
                 h,
                 ScaleWithScreenSize(referenceResolution, matchWidthOrHeight, w, h)};
    }
    return memo_.factor;
}

void CanvasScaler::Reflect(Reflector& r) {
    std::string mode = ScaleModeName(uiScaleMode);
    r.Field("uiScaleMode", mode);
    // An unknown name leaves the current mode in place and logs a warning.
    if (r.IsReading() && !ParseScaleMode(mode, uiScaleMode))
        Log::Warning("Unknown canvas scale mode: " + mode);
    r.Field("scaleFactor", scaleFactor);
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("referencePixelsPerUnit", referencePixelsPerUnit);
}

}  // namespace vk
