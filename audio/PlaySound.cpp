#include "audio/PlaySound.h"

#include "audio/AudioController.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(PlaySound);

void PlaySound::Play() {
    // Null while the program shuts down; nothing to play then.
    if (AudioController* audio = AudioController::instance()) audio->Play(clip);
}

void PlaySound::Reflect(Reflector& r) {
    r.Field("clip", clip);
    r.Method("Play", [this] { Play(); });
}

}  // namespace vk
