// Registers the components that live in platform/core (which knows nothing of the registry).
#include "platform/core/Camera.h"
#include "platform/data/ComponentRegistry.h"

VK_REGISTER_COMPONENT(vk::Camera);
