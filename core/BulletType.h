#pragma once

namespace vk {
// The kind of shot a character fires; the HUD picks its shot icons by it.
enum class BulletType { RifleBullet = 0, Grenade = 1, Missile = 2 };
}  // namespace vk
