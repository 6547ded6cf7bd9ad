/*
 * Draws a string at the object's transform and remembers the size the painter reports. GetBounds
 * works from that size and does no layout of its own, so there are no bounds before the first
 * Draw, and after a change of text they follow the old size until the next one.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Painter.h"

namespace vk {

VK_REGISTER_COMPONENT(TextMesh);

TextMesh::TextMesh() {
    style.fontSize = 0.5f;
    style.wrap = false;
    style.alignment = TextAnchor::MiddleCenter;
    style.shadowOffset = {0.03f, -0.03f};
}

void TextMesh::Draw(Painter& p) {
    lastSize_ = p.DrawText(text, {}, style, Color::White(), transform().World());
}

bool TextMesh::GetBounds(Rect& out) {
    if (text.empty() || lastSize_.x <= 0) return false;
    const float fx = HorizontalOf(style.alignment) == HorizontalAlign::Left     ? 0.0f
                     : HorizontalOf(style.alignment) == HorizontalAlign::Center ? 0.5f
                                                                                : 1.0f;
    // Local y points up, so upper alignment takes the full height off and the block hangs below
    // the origin.
    const float fy = VerticalOf(style.alignment) == VerticalAlign::Upper    ? 1.0f
                     : VerticalOf(style.alignment) == VerticalAlign::Middle ? 0.5f
                                                                            : 0.0f;
    // Puts the aligned point on the origin: a 2 by 1 block, centred both ways, becomes {-1, -0.5,
    // 2, 1}.
    Rect local{-lastSize_.x * fx, -lastSize_.y * fy, lastSize_.x, lastSize_.y};
    // The outline and the shadow draw outside the laid-out block.
    const float o = std::max(0.0f, style.outlineWidth);
    local = {local.x - o, local.y - o, local.width + 2 * o, local.height + 2 * o};
    if (style.shadow) {
        const Vector2 s = style.shadowOffset;
        // Grows the box only towards the shadow: an offset of (0.03, -0.03) keeps x, lowers y by
        // 0.03 and adds 0.03 to the width and height.
        local = {local.x + std::min(0.0f, s.x), local.y + std::min(0.0f, s.y), local.width + std::fabs(s.x),
                 local.height + std::fabs(s.y)};
    }
    const Affine2& m = transform().World();
    bool any = false;
    for (Vector2 c :
         {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y},
          Vector2{local.x, local.y + local.height}, Vector2{local.x + local.width, local.y + local.height}})
        ExpandBounds(out, any, m.Apply(c));
    return true;
}

void TextMesh::Reflect(Reflector& r) {
    r.Field("text", text);
    style.Reflect(r);
    ReflectSorting(r);
}

}  // namespace vk
