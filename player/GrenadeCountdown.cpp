/*
 * Keeps a text label on a grenade by rereading its position and fuse in LateUpdate, after the
 * frame's Update calls. SetConnections also runs Follow at once, so the label does not wait a
 * frame for its place. Once either handle is empty, Follow leaves the label as it last was.
 */
#include "player/GrenadeCountdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/TextMesh.h"
#include "player/GrenadeBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(GrenadeCountdown);

void GrenadeCountdown::Reflect(Reflector& r) {
    r.Field("offset", offset);
}

void GrenadeCountdown::Awake() {
    text = Ref<TextMesh>::From(gameObject().GetComponentInChildren<TextMesh>(true));
    if (TextMesh* t = text.get()) t->sortingOrder = SORTING_ORDER;
}

// Rounds up, so 2.1 shows 3 and 2.0 shows 2; at 0 or below, max lifts the result to 1.
int GrenadeCountdown::ShownSeconds(float timeLeft) {
    return std::max(1, static_cast<int>(std::ceil(timeLeft)));
}

void GrenadeCountdown::SetConnections(GrenadeBehaviour* grenade) {
    grenadeController = Ref<GrenadeBehaviour>::From(grenade);
    grenadeTransform = grenade ? grenade->gameObject().ref() : Ref<GameObject>();
    Follow();
}

void GrenadeCountdown::LateUpdate() {
    Follow();
}

void GrenadeCountdown::Follow() {
    GrenadeBehaviour* grenade = grenadeController.get();
    GameObject* followed = grenadeTransform.get();
    if (!grenade || !followed) return;
    transform().SetPosition(followed->transform().position() + offset);
    if (TextMesh* t = text.get()) t->text = std::to_string(ShownSeconds(grenade->TimeLeftToExplode()));
}

}  // namespace vk
