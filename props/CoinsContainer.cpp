/*
 * Shares one counter reference among the coins beneath an object when it starts.
 */
#include "props/CoinsContainer.h"

#include "hud/CoinsCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "props/CollectibleCoinBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(CoinsContainer);

void CoinsContainer::Reflect(Reflector& r) {
    r.Field("coinsCounter", coinsCounter);
}

void CoinsContainer::Start() {
    // A counter set in the level data wins over the scene search.
    if (!coinsCounter) coinsCounter = Ref<CoinsCounter>::From(CollectibleCoinBehaviour::SceneCounter());
    // This replaces whatever counter a coin already holds, even when none was found here.
    for (CollectibleCoinBehaviour* coin :
         gameObject().GetComponentsInChildren<CollectibleCoinBehaviour>(true))
        coin->coinsCounter = coinsCounter;
}

}  // namespace vk
