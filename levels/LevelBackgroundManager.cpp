/*
 * Picks a world's picture for the renderer on the same object, then scales that object to the main
 * camera. The renderer is looked up afresh on each call, and the scale is left alone when there is
 * no camera or usable picture.
 */
#include "levels/LevelBackgroundManager.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(LevelBackgroundManager);

void LevelBackgroundManager::Reflect(Reflector& r) {
    r.Field("levelBackgrounds", levelBackgrounds);
    r.Method("SetBackground", [this](const EventArg& a) { SetBackground(a.AsInt()); });
}

void LevelBackgroundManager::SetBackground(int worldId) {
    backgroundRenderer = Ref<SpriteRenderer>::From(gameObject().GetComponent<SpriteRenderer>());
    SpriteRenderer* renderer = backgroundRenderer.get();
    if (!renderer) {
        Log::Warning("LevelBackgroundManager on " + gameObject().name + " has no sprite renderer");
        return;
    }
    if (levelBackgrounds.empty()) {
        Log::Warning("LevelBackgroundManager on " + gameObject().name + " has no backgrounds");
        return;
    }
    const int last = static_cast<int>(levelBackgrounds.size()) - 1;
    // With three pictures, world 0 shows the first and world 5 the third. The empty check above
    // keeps the upper bound from being -1.
    renderer->sprite = levelBackgrounds[static_cast<size_t>(std::clamp(worldId - 1, 0, last))];

    Camera* camera = Camera::main();
    const Sprite* picture = renderer->FindSprite();
    if (!camera || !picture || picture->width() <= 0) return;
    const float pictureWidth = static_cast<float>(picture->width()) / picture->pixelsPerUnit();
    // orthographicSize is half the visible height. Size 5 at aspect 0.5 shows 5 units, so a
    // picture 10 units wide gets scale 0.5.
    const float scale = camera->orthographicSize * camera->aspect() * 2.0f / pictureWidth;
    transform().SetLocalScale({scale, scale});
}

}  // namespace vk
