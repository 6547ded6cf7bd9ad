#pragma once
// Draws a sprite at its object's transform, about the sprite's pivot. Simple mode draws it at its
// own size (pixels / pixels-per-unit); Sliced and Tiled draw it over `size` world units, keeping
// the sprite's borders (Sliced) or repeating it at its own size from the bottom-left (Tiled).
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/Painter.h"

namespace vk {

class Sprite;

class SpriteRenderer : public Drawable {
    VK_COMPONENT(SpriteRenderer)
public:
    std::string sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;  // mirrored about the pivot
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.0f, 1.0f};  // world units, Sliced and Tiled

    void Draw(Painter& painter) override;
    bool GetBounds(Rect& out) override;
    void Reflect(Reflector& r) override;

    // The sprite drawn, through the renderer's library (null when the name is unknown).
    const Sprite* FindSprite() const;
    // The rectangle drawn in local units, about the pivot and before flipping.
    bool LocalRect(Rect& out) const;
};

}  // namespace vk
