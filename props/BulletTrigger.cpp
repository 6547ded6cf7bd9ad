#include "props/BulletTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "player/BulletBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(BulletTrigger);

void BulletTrigger::Reflect(Reflector& r) {
    r.Field("oneTimeUse", oneTimeUse);
    r.Field("triggerAction", triggerAction);
}

void BulletTrigger::OnTriggerEnter2D(Collider2D& other) {
    // Removal waits for the end of the frame; a second bullet in the same step must not pass.
    if (isDestroyed()) return;
    if (LayerMask::LayerToName(other.gameObject().layer) != BulletBehaviour::kLayerName) return;
    triggerAction.Invoke(&other.gameObject());
    if (oneTimeUse) gameObject().runtime().Destroy(this);
}

}  // namespace vk
