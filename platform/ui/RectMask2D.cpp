/*
 * Only registers the mask, a component without fields or methods of its own.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/data/ComponentRegistry.h"

VK_REGISTER_COMPONENT(vk::RectMask2D);
