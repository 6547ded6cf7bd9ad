#pragma once
// The game room's backdrop: one picture per world, scaled to cover exactly the camera's width.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class SpriteRenderer;

class LevelBackgroundManager : public Component {
    VK_COMPONENT(LevelBackgroundManager)
public:
    std::vector<std::string> levelBackgrounds;  // sprite names, world 1 first
    Ref<SpriteRenderer> backgroundRenderer;     // the renderer on this object, taken at use

    void Reflect(Reflector& r) override;

    // Shows the world's picture (a world beyond the list shows the last one) and scales this
    // object so the picture spans the main camera's visible width. Call after sizing the camera.
    void SetBackground(int worldId);
};

}  // namespace vk
