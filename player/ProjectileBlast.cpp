/*
 * Applies a circular blast in two passes: first it gathers handles to the objects caught, then it
 * pushes and notifies them one by one. The callers' two callbacks decide who is pushed and what
 * being told means.
 */
#include "player/ProjectileBlast.h"

#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk::ProjectileBlast {

void NotifyExplodable(GameObject& object) {
    if (Component* explodable = object.GetComponentByTypeName("Explodable"))
        InvokeEntryPoint(*explodable, "OnExplosion", {});
}

void Blast(Vector2 centre, float radius, float power, const std::function<bool(GameObject&)>& pushable,
           const std::function<void(GameObject&)>& notify) {
    // What a blast tells may destroy objects; hold them by handle so a gone one is skipped.
    std::vector<Ref<GameObject>> caught;
    for (Collider2D* collider : Physics2D::OverlapCircleAll(centre, radius))
        caught.push_back(collider->gameObject().ref());
    for (const Ref<GameObject>& handle : caught) {
        GameObject* object = handle.get();
        if (!object) continue;
        // The push comes before notify, which may destroy the object. The offset is not
        // normalised: at power 300, an object 1 unit away gets force 300, at 1.5 units 450, and at
        // the centre none.
        if (pushable(*object))
            if (auto* body = object->GetComponent<Rigidbody2D>())
                body->AddForce((object->transform().position() - centre) * power, ForceMode2D::Force);
        notify(*object);
    }
}

}  // namespace vk::ProjectileBlast
