#pragma once

namespace vk {
enum class DeathCause {
    Bullet = 0,
    Grenade = 1,
    OtherEnemy = 2,
    OtherObject = 3,
    DeadlySaw = 4,
    Falling = 5
};
}
