/*
 * Shrinks its object to nothing on Start, then grows it after kPopDelay; OutBack passes full size
 * briefly before settling.
 */
#include "hud/HostagesTutorialController.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace vk {

VK_REGISTER_COMPONENT(HostagesTutorialController);

void HostagesTutorialController::Start() {
    gameObject().transform().SetLocalScale({0.0f, 0.0f});
    Tween::Scale(&gameObject(), 1.0f, kPopTime).SetDelay(kPopDelay).SetEase(Ease::OutBack);
}

}  // namespace vk
