/*
 * Draws a sprite or a plain block of colour in the element's rectangle. DrawUI first drops what
 * would be invisible, then looks up the active sprite by name and turns the image's settings into
 * options for the painter. Native sizes use the same pixel ratio as drawing, taken from the canvas
 * instead of the draw context. Types and fill methods are stored as names, and an unknown name
 * leaves the current value in place.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(Image);

namespace {
// Indexed by the value of Image::Type, so both must keep the same order.
const char* kTypeNames[] = {"Simple", "Sliced", "Tiled", "Filled"};

float ReferencePpu(Image& image) {
    Canvas* c = image.canvas();
    return c ? c->referencePixelsPerUnit() : 100.0f;
}
}  // namespace

const char* ImageTypeName(Image::Type t) {
    return kTypeNames[static_cast<int>(t)];
}

bool ParseImageType(const std::string& name, Image::Type& out) {
    for (int i = 0; i < 4; ++i)
        if (name == kTypeNames[i]) {
            out = static_cast<Image::Type>(i);
            return true;
        }
    // `out` is untouched on failure, which Reflect relies on to keep the current type.
    return false;
}

const Sprite* Image::FindSprite() {
    const std::string& name = activeSprite();
    if (name.empty()) return nullptr;
    return Renderer::Of(gameObject().runtime()).sprites().Find(name);
}

Vector2 Image::NativeSize() {
    const Sprite* s = FindSprite();
    // Written as a negated test so that zero, negative and NaN ratios all give a zero size instead
    // of a bad division.
    if (!s || !(s->pixelsPerUnit() > 0)) return {};
    // A sprite 64 pixels wide at 50 pixels per unit, with a reference of 100, comes out 128 units
    // wide.
    const float k = ReferencePpu(*this) / s->pixelsPerUnit();
    return {static_cast<float>(s->width()) * k, static_cast<float>(s->height()) * k};
}

void Image::SetNativeSize() {
    // Without a sprite the native size is zero, which would collapse the rectangle.
    if (!FindSprite()) return;
    RectTransform* rt = rectTransform();
    const Vector2 n = NativeSize();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, n.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, n.y);
}

void Image::DrawUI(UIDrawContext& ctx) {
    Rect r = rectTransform()->rect();
    const Color c = DrawColor(ctx.alpha);
    if (c.a <= 0.0f) return;
    const bool filled = imageType == Type::Filled && fillMethod != FillMethod::None;
    const float amount = mathf::Clamp01(fillAmount);
    // An image of type Filled with method None does not count as filled: it is drawn whole,
    // whatever fillAmount says.
    if (filled && amount <= 0.0f) return;

    const Sprite* s = FindSprite();
    if (!s) {
        if (!activeSprite().empty()) return;  // a missing sprite draws nothing (the library warned)
        // A plain block: straight fills shrink it from their origin; radial ones need a sprite.
        if (filled && fillMethod == FillMethod::Horizontal) {
            // Origin 1 keeps the far edge fixed: x 0, width 200 and amount 0.25 become x 150,
            // width 50.
            if (fillOrigin == 1) r.x += r.width * (1.0f - amount);
            r.width *= amount;
        } else if (filled && fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1) r.y += r.height * (1.0f - amount);
            r.height *= amount;
        }
        ctx.painter.FillRect(r, c, ctx.model);
        return;
    }
    SpriteDrawOptions o;
    // Filled has no mode of its own; it is drawn as Simple with the fill options set below.
    o.mode = imageType == Type::Sliced  ? SpriteDrawMode::Sliced
             : imageType == Type::Tiled ? SpriteDrawMode::Tiled
                                        : SpriteDrawMode::Simple;
    o.unitsPerPixel = s->pixelsPerUnit() > 0 ? ctx.referencePixelsPerUnit / s->pixelsPerUnit() : 1.0f;
    // Sliced and Tiled ignore preserveAspect.
    o.preserveAspect = preserveAspect && (imageType == Type::Simple || imageType == Type::Filled);
    if (filled) {
        o.fill = fillMethod;
        o.fillOrigin = fillOrigin;
        o.fillAmount = amount;
        o.fillClockwise = fillClockwise;
    }
    ctx.painter.DrawSprite(*s, r, c, o, ctx.model);
}

void Image::Reflect(Reflector& r) {
    r.Field("sprite", sprite);
    ReflectGraphic(r);
    std::string type = ImageTypeName(imageType);
    r.Field("imageType", type);
    // Parsing runs only when reading, after Field has had its chance to replace the name.
    if (r.IsReading() && !ParseImageType(type, imageType)) Log::Warning("Unknown image type: " + type);
    r.Field("preserveAspect", preserveAspect);
    std::string fill = FillMethodName(fillMethod);
    r.Field("fillMethod", fill);
    if (r.IsReading() && !ParseFillMethod(fill, fillMethod)) Log::Warning("Unknown fill method: " + fill);
    r.Field("fillOrigin", fillOrigin);
    r.Field("fillAmount", fillAmount);
    r.Field("fillClockwise", fillClockwise);
    r.Method("SetFillAmount", [this](const EventArg& a) { fillAmount = a.AsFloat(); });
    r.Method("SetNativeSize", [this] { SetNativeSize(); });
}

}  // namespace vk
