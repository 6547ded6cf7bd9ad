/*
 * Spawns the configured template at a pose: code passes one in, while the scene method takes no
 * arguments and uses this object's own. Nothing here keeps or removes the spawned effect
 * afterwards.
 */
#include "player/HitEmmiter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"

namespace vk {

VK_REGISTER_COMPONENT(HitEmmiter);

GameObject* HitEmmiter::Emmit(Vector2 position, float rotation) {
    if (emmitTemplate.empty()) return nullptr;
    return Templates::Instantiate(emmitTemplate, position, rotation);
}

void HitEmmiter::Reflect(Reflector& r) {
    r.Field("emmitTemplate", emmitTemplate);
    r.Method("Emmit", [this] { Emmit(transform().position(), transform().rotation()); });
}

}  // namespace vk
