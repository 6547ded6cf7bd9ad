#pragma once
// Text in the world (a fuse countdown over a grenade): placed at the object so that the point the
// style's alignment names (upper-left ... lower-right) sits on it. style.fontSize is in world
// units; the text is rasterised at the size it appears on screen.
#include <string>

#include "platform/render/Drawable.h"
#include "platform/text/TextStyle.h"

namespace vk {

class TextMesh : public Drawable {
    VK_COMPONENT(TextMesh)
public:
    TextMesh();
    std::string text;
    TextStyle style;

    void Draw(Painter& painter) override;
    bool GetBounds(Rect& out) override;
    void Reflect(Reflector& r) override;

private:
    Vector2 lastSize_{};  // world size drawn last frame
};

}  // namespace vk
