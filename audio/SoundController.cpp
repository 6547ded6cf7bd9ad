/*
 * Makes the component known to the registry and its one flag to reflection.
 */
#include "audio/SoundController.h"

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(SoundController);

void SoundController::Reflect(Reflector& r) {
    r.Field("multipleScenes", multipleScenes);
}

}  // namespace vk
