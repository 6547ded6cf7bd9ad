/*
 * Passes the bullet to the event list as an argument; null becomes an empty reference.
 */
#include "props/BulletTriggetAction.h"

#include "platform/core/GameObject.h"

namespace vk {

void BulletTriggetAction::Invoke(GameObject* bullet) const {
    EventList::Invoke(EventArg::Object(bullet ? bullet->ref() : Ref<GameObject>()));
}

}  // namespace vk
