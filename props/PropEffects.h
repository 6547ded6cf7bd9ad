#pragma once
// What the breakable props share when they go: an effect template dropped where they stood and
// a sound through the game's audio controller.
#include <string>

#include "platform/core/Math.h"

namespace vk {

class GameObject;
class Transform;

namespace PropEffects {
// Spawns the effect upright at `at` and removes it after `lifetime` seconds (kept when 0). Nothing
// when `path` is empty.
GameObject* Spawn(const std::string& path, Vector2 at, float lifetime = 2.0f, Transform* parent = nullptr);
void Play(const char* sound);
}  // namespace PropEffects

}  // namespace vk
