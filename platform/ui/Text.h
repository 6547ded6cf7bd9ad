#pragma once
// A label in the element's rectangle: alignment, wrapping at the rectangle's width, best fit (the
// largest size in [minSize, maxSize] that fits the rectangle), outline or shadow, and the rich-text
// subset <size=N>, <color=#RRGGBB>, <b>; drawn in a chosen face (style.font) with the usual
// fallback faces behind it. Sizes are canvas units; the renderer rasterises at the size shown and
// keeps the result until the text, style, box or scale change.
#include <string>

#include "platform/text/TextStyle.h"
#include "platform/ui/Graphic.h"

namespace vk {

class Text : public Graphic {
    VK_COMPONENT(Text)
public:
    Text();

    std::string text;
    // Everything but the colour, which is Graphic::color.
    TextStyle style;

    void SetText(const std::string& value) { text = value; }
    // A FontSet font name; empty is the usual chain.
    void SetFont(const std::string& name) { style.font = name; }

    // The style as drawn (style with the graphic's colour).
    TextStyle DrawStyle() const;
    // The base size the text is laid out at, in canvas units: fontSize, or with best fit the size
    // chosen for the current rectangle (whole screen pixels, so it may differ by a fraction).
    float ResolvedFontSize();
    // The laid-out block's size in canvas units for the current rectangle.
    Vector2 RenderedSize();
    // The block's size without a width limit (what a layout would ask for).
    Vector2 PreferredSize();

    void DrawUI(UIDrawContext& ctx) override;
    void Reflect(Reflector& r) override;

private:
    float PixelScale();
};

}  // namespace vk
