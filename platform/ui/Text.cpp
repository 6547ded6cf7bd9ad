/*
 * Turns the label's string and style into a laid-out block and measures or draws it. The measuring
 * methods ask the renderer's text store for a block at the current pixel scale, then divide its
 * pixel sizes by that scale to get canvas units. They and DrawUI all take their style from
 * DrawStyle(), so the colour being measured with is the colour being drawn.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(Text);

Text::Text() = default;

TextStyle Text::DrawStyle() const {
    TextStyle s = style;
    s.color = color * stateTint();
    return s;
}

// Screen pixels per canvas unit, taken as the length of the matrix's (c, d) pair so that rotation
// doesn't alter it: (0, 2) and (-2, 0) both give 2. A collapsed element yields 1, because callers
// divide by the result.
float Text::PixelScale() {
    const Affine2 m = rectTransform()->LocalToScreen();
    const float s = std::sqrt(m.c * m.c + m.d * m.d);
    return s > 1e-4f ? s : 1.0f;
}

float Text::ResolvedFontSize() {
    if (!style.bestFit) return style.fontSize;
    const float ps = PixelScale();
    const Rect r = rectTransform()->rect();
    const TextBlock& b =
        Renderer::Of(gameObject().runtime()).text().Get(text, DrawStyle(), r.width, r.height, ps, false);
    // A block set at 45 pixels with a scale of 2 reports 22.5 canvas units.
    return static_cast<float>(b.fontPixels) / ps;
}

Vector2 Text::RenderedSize() {
    const float ps = PixelScale();
    const Rect r = rectTransform()->rect();
    const TextBlock& b =
        Renderer::Of(gameObject().runtime()).text().Get(text, DrawStyle(), r.width, r.height, ps, false);
    return {static_cast<float>(b.blockWidth) / ps, static_cast<float>(b.blockHeight) / ps};
}

Vector2 Text::PreferredSize() {
    const float ps = PixelScale();
    TextStyle s = DrawStyle();
    // With best fit and wrapping off, the zero width and height passed below don't constrain the
    // block.
    s.bestFit = false;
    s.wrap = false;
    const TextBlock& b = Renderer::Of(gameObject().runtime()).text().Get(text, s, 0, 0, ps, false);
    return {static_cast<float>(b.blockWidth) / ps, static_cast<float>(b.blockHeight) / ps};
}

void Text::DrawUI(UIDrawContext& ctx) {
    if (text.empty() || ctx.alpha <= 0.0f) return;
    // Fades tint the cached block instead of making a new one.
    ctx.painter.DrawText(text, rectTransform()->rect(), DrawStyle(), Color{1, 1, 1, ctx.alpha}, ctx.model);
}

void Text::Reflect(Reflector& r) {
    r.Field("text", text);
    ReflectGraphic(r);
    r.Field("font", style.font);
    r.Field("fontSize", style.fontSize);
    // The alignment travels as a name: it is filled in first so writing has a value, then parsed
    // back when reading.
    std::string anchor = TextAnchorName(style.alignment);
    r.Field("alignment", anchor);
    if (r.IsReading() && !ParseTextAnchor(anchor, style.alignment))
        Log::Warning("Unknown text alignment: " + anchor);
    r.Field("wrap", style.wrap);
    r.Field("bestFit", style.bestFit);
    r.Field("minSize", style.minSize);
    r.Field("maxSize", style.maxSize);
    r.Field("lineSpacing", style.lineSpacing);
    r.Field("richText", style.richText);
    r.Field("bold", style.bold);
    r.Field("outlineWidth", style.outlineWidth);
    r.Field("outlineColor", style.outlineColor);
    r.Field("shadow", style.shadow);
    r.Field("shadowOffset", style.shadowOffset);
    r.Field("shadowColor", style.shadowColor);
    r.Method("SetText", [this](const EventArg& a) { text = a.AsString(); });
}

}  // namespace vk
