/*
 * Plays a randomly chosen rock sound when the fragment hits something fast enough.
 */
#include "enemies/GolemFragmentBehaviour.h"

#include <string>

#include "audio/AudioController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision2D.h"

namespace vk {

VK_REGISTER_COMPONENT(GolemFragmentBehaviour);

void GolemFragmentBehaviour::Reflect(Reflector& r) {
    r.Field("velocityTreshold", velocityTreshold);
}

void GolemFragmentBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    // An impact exactly at the threshold is still silent: by default 2.0 makes no sound and 2.1
    // does.
    if (collision.relativeVelocity.Magnitude() <= velocityTreshold) return;
    AudioController* audio = AudioController::instance();
    if (!audio) return;
    const int count = audio->CalculateSoundCount(kSoundPrefix);
    if (count <= 0) return;
    // The sounds are numbered from 1. With a count of 3, Range(1, 4) gives 1 to 3, so the last
    // name is snd_rock_enemy_3.
    audio->Play(kSoundPrefix + std::to_string(gameObject().runtime().random().Range(1, count + 1)));
}

}  // namespace vk
