/*
 * Scales the sprite by comparing its size in world units with the camera's view, at the start and
 * whenever the screen's size version differs from the one last fitted. LateUpdate therefore costs
 * one comparison on an ordinary frame.
 */
#include "menus/MainMenuBackground.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(MainMenuBackground);

void MainMenuBackground::Start() {
    Fit();
}

void MainMenuBackground::LateUpdate() {
    if (Screen::sizeVersion() != fittedScreen_) Fit();
}

void MainMenuBackground::Fit() {
    fittedScreen_ = Screen::sizeVersion();
    auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    Camera* camera = Camera::main();
    const Sprite* picture = renderer ? renderer->FindSprite() : nullptr;
    if (!camera || !picture || picture->width() <= 0 || picture->height() <= 0) return;
    const float width = static_cast<float>(picture->width()) / picture->pixelsPerUnit();
    const float height = static_cast<float>(picture->height()) / picture->pixelsPerUnit();
    const float viewHeight = camera->orthographicSize * 2.0f;
    const float viewWidth = viewHeight * camera->aspect();
    // The larger ratio covers both axes: a 4 by 10 picture in a 5 by 10 view gets max(1.25, 1) =
    // 1.25, and its extra height is cropped.
    const float scale = std::max(viewWidth / width, viewHeight / height);
    transform().SetLocalScale({scale, scale});
}

}  // namespace vk
