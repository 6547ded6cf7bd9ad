#include "platform/render/TextMesh.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/render/Painter.h"

namespace vk {

VK_REGISTER_COMPONENT(TextMesh);

TextMesh::TextMesh() {
    style.fontSize = 0.5f;
    style.wrap = false;
    style.alignment = TextAnchor::MiddleCenter;
    style.shadowOffset = {0.03f, -0.03f};
}

void TextMesh::Draw(Painter& p) { lastSize_ = p.DrawText(text, {}, style, Color::White(), transform().World()); }

bool TextMesh::GetBounds(Rect& out) {
    if (text.empty() || lastSize_.x <= 0) return false;
    const float fx = HorizontalOf(style.alignment) == HorizontalAlign::Left ? 0.0f
                     : HorizontalOf(style.alignment) == HorizontalAlign::Center ? 0.5f : 1.0f;
    const float fy = VerticalOf(style.alignment) == VerticalAlign::Upper ? 1.0f
                     : VerticalOf(style.alignment) == VerticalAlign::Middle ? 0.5f : 0.0f;
    const Rect local{-lastSize_.x * fx, -lastSize_.y * fy, lastSize_.x, lastSize_.y};
    const Affine2& m = transform().World();
    bool any = false;
    for (Vector2 c : {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y},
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
