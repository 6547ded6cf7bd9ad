#pragma once
// A sprite (by name, through the renderer's sprite library) in the element's rectangle: Simple
// stretches it, Sliced keeps its borders, Tiled repeats it at its native size, Filled shows the
// fillAmount part of it (horizontal, vertical or radial). Without a sprite it fills the rectangle
// with its colour (shades, plain panels). Sprite pixels map to canvas units at the canvas scaler's
// reference pixels per unit over the sprite's own (1:1 for the usual 100).
#include <string>

#include "platform/render/Painter.h"
#include "platform/ui/Graphic.h"

namespace vk {

class Sprite;

class Image : public Graphic {
    VK_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    std::string sprite;
    Type imageType = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    // A sprite shown instead of `sprite` while set (button sprite swaps); "" clears.
    void SetOverrideSprite(const std::string& name) { overrideSprite_ = name; }
    const std::string& overrideSprite() const { return overrideSprite_; }
    // The sprite drawn now: the override when set, else `sprite`.
    const std::string& activeSprite() const { return overrideSprite_.empty() ? sprite : overrideSprite_; }

    const Sprite* FindSprite();
    // The sprite's own size in canvas units (zero without a sprite).
    Vector2 NativeSize();
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    void DrawUI(UIDrawContext& ctx) override;
    void Reflect(Reflector& r) override;

private:
    std::string overrideSprite_;
};

const char* ImageTypeName(Image::Type t);
bool ParseImageType(const std::string& name, Image::Type& out);

}  // namespace vk
