#pragma once
// A block that sends a touching bullet off in a direction of its own (the path changer of the
// level props). The bullet looks for one on what it hit and on that object's parents.
#include "platform/core/Math.h"

namespace vk {

class IBulletPathChanger {
public:
    virtual ~IBulletPathChanger() = default;
    // Unit direction, in world space, the bullet leaves along.
    virtual Vector2 ReflectionDirection() const = 0;
};

}  // namespace vk
