/*
 * Splits text anchors into their two axes, converts them to and from names, and passes a
 * TextStyle's fields to a Reflector. The arithmetic and the name table both rely on the order of
 * the TextAnchor enumerators.
 */
#include "platform/text/TextStyle.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace vk {

namespace {
const char* kAnchorNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                              "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

// Anchors run row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives Right and 5 / 3 = 1
// gives Middle.
HorizontalAlign HorizontalOf(TextAnchor a) {
    return static_cast<HorizontalAlign>(static_cast<int>(a) % 3);
}
VerticalAlign VerticalOf(TextAnchor a) {
    return static_cast<VerticalAlign>(static_cast<int>(a) / 3);
}
const char* TextAnchorName(TextAnchor a) {
    return kAnchorNames[static_cast<int>(a)];
}

bool ParseTextAnchor(const std::string& name, TextAnchor& out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchorNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    // An unknown name leaves out untouched.
    return false;
}

void TextStyle::Reflect(Reflector& r) {
    r.Field("font", font);
    r.Field("fontSize", fontSize);
    r.Field("color", color);
    // The anchor travels as its name and is parsed back only when reading; an unknown name keeps
    // the current alignment.
    std::string anchor = TextAnchorName(alignment);
    r.Field("alignment", anchor);
    if (r.IsReading() && !ParseTextAnchor(anchor, alignment))
        Log::Warning("Unknown text alignment: " + anchor);
    r.Field("wrap", wrap);
    r.Field("bestFit", bestFit);
    r.Field("minSize", minSize);
    r.Field("maxSize", maxSize);
    r.Field("lineSpacing", lineSpacing);
    r.Field("richText", richText);
    r.Field("bold", bold);
    r.Field("outlineWidth", outlineWidth);
    r.Field("outlineColor", outlineColor);
    r.Field("shadow", shadow);
    r.Field("shadowOffset", shadowOffset);
    r.Field("shadowColor", shadowColor);
}

}  // namespace vk
