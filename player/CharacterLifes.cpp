/*
 * Decides whether a hit costs a life: after one counted at 5.0, a hit at 5.9 is ignored without
 * extending the grace period, and one at 6.0 counts.
 */
#include "player/CharacterLifes.h"

#include "core/GameActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(CharacterLifes);

bool CharacterLifes::OnLifeLost() {
    const float now = static_cast<float>(gameObject().runtime().time().time);
    if (now - lastLifeLostTime < SAFE_TIME) return false;
    GameActions::OnPlayerLostLife.Rise();
    lastLifeLostTime = now;
    return true;
}

}  // namespace vk
