/*
 * Breaks the figure apart the first time its ragdoll comes on: the ragdoll's mass is expanded, its
 * body disconnected, and the still bird swapped for the animated one. OnDead can also be called by
 * name through Reflect.
 */
#include "enemies/EnemyGolemBehaviour.h"

#include "enemies/Ragdoll2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(EnemyGolemBehaviour);

void EnemyGolemBehaviour::Reflect(Reflector& r) {
    r.Field("MassModifier", MassModifier);
    r.Field("staticBird", staticBird);
    r.Field("animateBird", animateBird);
    r.Method("OnDead", [this] { OnDead(); });
}

void EnemyGolemBehaviour::OnDead() {
    if (fallenApart_) return;
    // Set before the ragdoll is looked up, so a figure without one still swaps its birds just
    // once.
    fallenApart_ = true;
    if (auto* ragdoll = gameObject().GetComponentInChildren<Ragdoll2D>(true)) {
        ragdoll->ExpandMass(MassModifier);
        ragdoll->DisconnectBody();
    }
    changeBirdState();
}

void EnemyGolemBehaviour::changeBirdState() {
    if (GameObject* bird = animateBird.get()) bird->SetActive(true);
    if (GameObject* bird = staticBird.get()) bird->SetActive(false);
}

}  // namespace vk
