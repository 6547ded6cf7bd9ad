/*
 * Passes a laser's touch on to one of two wired event lists: the explosion list when the laser's
 * flag is set, the enter list otherwise. DestroyObject is exposed by name beside OnLaserEnter, so
 * event wiring can reach both.
 */
#include "props/LaserEffector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(LaserEffector);

void LaserEffector::Reflect(Reflector& r) {
    r.Field("OnLaserEnterAction", OnLaserEnterAction);
    r.Field("OnLaserExplosionAction", OnLaserExplosionAction);
    r.Method("OnLaserEnter", [this](const EventArg& a) { OnLaserEnter(a.AsBool()); });
    r.Method("DestroyObject", [this] { DestroyObject(); });
}

void LaserEffector::OnLaserEnter(bool explosion) {
    if (explosion)
        OnLaserExplosionAction.Invoke();
    else
        OnLaserEnterAction.Invoke();
}

void LaserEffector::DestroyObject() {
    gameObject().runtime().Destroy(&gameObject());
}

}  // namespace vk
