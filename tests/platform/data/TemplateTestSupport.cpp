/*
 * Registers the three components here, in one source file, not in the shared header.
 */
#include "tests/platform/data/TemplateTestSupport.h"

#include "platform/data/ComponentRegistry.h"

VK_REGISTER_COMPONENT(vk::test::TplBody);
VK_REGISTER_COMPONENT(vk::test::TplMover);
VK_REGISTER_COMPONENT(vk::test::TplDoor);
