#pragma once
// How a collider's surface responds to contact. When two colliders touch, their frictions mix as
// the geometric mean and their bounciness as the larger of the two (Box2D's mixing rules).
#include "platform/core/Reflect.h"

namespace vk {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0 no bounce, 1 keeps the full normal speed

    void Reflect(Reflector& r) {
        r.Field("friction", friction);
        r.Field("bounciness", bounciness);
    }
    bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace vk
