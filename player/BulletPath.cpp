/*
 * Ties four field names to the members that hold a planned shot, so level data can fill them in.
 */
#include "player/BulletPath.h"

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(BulletPath);

void BulletPath::Reflect(Reflector& r) {
    r.Field("hitsCount", hitsCount);
    r.Field("raycastMask", raycastMask);
    r.Field("bulletVelocity", bulletVelocity);
    r.Field("handlePosition", handlePosition);
}

}  // namespace vk
