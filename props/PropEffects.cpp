/*
 * Wraps template spawning and sound playing so that callers need no checks of their own for an
 * empty path or an absent audio controller.
 */
#include "props/PropEffects.h"

#include "audio/AudioController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/data/Templates.h"

namespace vk::PropEffects {

GameObject* Spawn(const std::string& path, Vector2 at, float lifetime, Transform* parent) {
    if (path.empty()) return nullptr;
    GameObject* effect = Templates::Instantiate(path, at, 0.0f, parent);
    // A failed spawn returns null and schedules nothing; a negative lifetime keeps the effect just
    // as 0 does.
    if (effect && lifetime > 0.0f) Runtime::Current().Destroy(effect, lifetime);
    return effect;
}

void Play(const char* sound) {
    if (AudioController* audio = AudioController::instance()) audio->Play(sound);
}

}  // namespace vk::PropEffects
