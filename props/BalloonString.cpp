#include "props/BalloonString.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/render/LineRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(BalloonString);

void BalloonString::Reflect(Reflector& r) {
    r.Field("joint", joint);
    r.Field("line", line);
}

void BalloonString::Awake() {
    if (!joint) joint = Ref<DistanceJoint2D>::From(gameObject().GetComponent<DistanceJoint2D>());
    if (!line) line = Ref<LineRenderer>::From(gameObject().GetComponent<LineRenderer>());
}

void BalloonString::LateUpdate() {
    DistanceJoint2D* j = joint.get();
    LineRenderer* l = line.get();
    if (!l) return;
    // The crate may be gone (broken, blown up) while the balloon flies on: the string goes with it.
    if (!j || !j->connectedBody()) {
        l->SetEnabled(false);
        return;
    }
    l->useWorldSpace = true;
    l->SetPositions({j->worldAnchor(), j->worldConnectedAnchor()});
}

}  // namespace vk
