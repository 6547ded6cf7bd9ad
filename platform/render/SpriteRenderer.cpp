/*
 * Looks the sprite up by name each time it is needed, places it as a rectangle about its pivot in
 * local units, and hands it to the painter with the object's world transform. Draw and GetBounds
 * both start from LocalRect and then apply the same flips, so a change to the flipping in one must
 * be repeated in the other.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace vk {

VK_REGISTER_COMPONENT(SpriteRenderer);

const Sprite* SpriteRenderer::FindSprite() const {
    if (sprite.empty()) return nullptr;
    return Renderer::Of(gameObject().runtime()).sprites().Find(sprite);
}

bool SpriteRenderer::LocalRect(Rect& out) const {
    const Sprite* s = FindSprite();
    if (!s) return false;
    const Vector2 sz = drawMode == SpriteDrawMode::Simple ? s->worldSize() : size;
    // Offsets the rectangle so that the pivot lands on the local origin: a 2 by 1 sprite with
    // pivot (0.5, 0) gives x = -1, y = 0.
    out = {-s->pivot().x * sz.x, -s->pivot().y * sz.y, sz.x, sz.y};
    return true;
}

void SpriteRenderer::Draw(Painter& p) {
    const Sprite* s = FindSprite();
    Rect r;
    if (!s || !LocalRect(r)) return;
    // Mirroring about the pivot: mirror the rectangle, then the image within it.
    if (flipX) r.x = -(r.x + r.width);
    if (flipY) r.y = -(r.y + r.height);
    SpriteDrawOptions o;
    o.mode = drawMode;
    o.flipX = flipX;
    o.flipY = flipY;
    p.DrawSprite(*s, r, color, o, transform().World());
}

bool SpriteRenderer::GetBounds(Rect& out) {
    Rect r;
    if (!LocalRect(r)) return false;
    if (flipX) r.x = -(r.x + r.width);
    if (flipY) r.y = -(r.y + r.height);
    const Affine2& m = transform().World();
    bool any = false;
    // Four corners are needed because under rotation a different one can become the extreme on
    // either axis.
    for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                      Vector2{r.x + r.width, r.y + r.height}})
        ExpandBounds(out, any, m.Apply(c));
    return true;
}

void SpriteRenderer::Reflect(Reflector& r) {
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
    ReflectSorting(r);
    // The mode travels as its name and is parsed back only when reading, so writing leaves
    // drawMode untouched.
    std::string mode = SpriteDrawModeName(drawMode);
    r.Field("drawMode", mode);
    if (r.IsReading() && !ParseSpriteDrawMode(mode, drawMode))
        Log::Warning("Unknown sprite draw mode: " + mode);
    r.Field("size", size);
}

}  // namespace vk
