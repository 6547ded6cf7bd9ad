#include "core/Explodable.h"

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Explodable);

void Explodable::Reflect(Reflector& r) {
    r.Field("OnExplosionEvent", OnExplosionEvent);
    r.Method("OnExplosion", [this] { OnExplosion(); });
}

void Explodable::OnExplosion() {
    OnExplosionEvent.Invoke();
}

}  // namespace vk
