/*
 * Collects the wounds below the figure once, in Awake, and passes each call on to all of them.
 * Whether a wound really shows is decided in the wound itself.
 */
#include "enemies/WoundsManager.h"

#include "enemies/EnemyWound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(WoundsManager);

void WoundsManager::Reflect(Reflector& r) {
    r.Method("EnableWounds", [this](const EventArg& a) { EnableWounds(a.AsBool()); });
    r.Method("DisableWounds", [this] { DisableWounds(); });
    r.Method("SetReactionOnBullet", [this](const EventArg& a) { SetReactionOnBullet(a.AsBool()); });
}

void WoundsManager::Awake() {
    wounds.clear();
    for (EnemyWound* w : gameObject().GetComponentsInChildren<EnemyWound>(true))
        wounds.push_back(Ref<EnemyWound>::From(w));
}

void WoundsManager::EnableWounds(bool withParticles) {
    // A wound that has already shown its picture ignores this, so repeated calls are harmless to
    // it.
    for (auto& w : wounds)
        if (EnemyWound* wound = w.get()) wound->EnableWound(withParticles);
}

void WoundsManager::DisableWounds() {
    for (auto& w : wounds)
        if (EnemyWound* wound = w.get()) wound->DisableWound();
}

void WoundsManager::SetReactionOnBullet(bool react) {
    // With false, neither a bullet nor EnableWounds brings up a picture, though blood can still
    // burst.
    for (auto& w : wounds)
        if (EnemyWound* wound = w.get()) wound->reactOnBullet = react;
}

}  // namespace vk
