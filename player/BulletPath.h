#pragma once
// Level-design notes for a planned shot: how many hits it takes, what its ray sees, its launch
// velocity and where the aim handle sits. No behaviour at run time.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

namespace vk {

class BulletPath : public Component {
    VK_COMPONENT(BulletPath)
public:
    int hitsCount = 1;
    LayerMask raycastMask;
    Vector2 bulletVelocity;
    Vector2 handlePosition;  // the depth coordinate is always 0

    int HitsCount() const { return hitsCount; }
    void SetHitsCount(int v) { hitsCount = v; }
    LayerMask RaycastMask() const { return raycastMask; }
    void SetRaycastMask(LayerMask v) { raycastMask = v; }
    Vector2 BulletVelocity() const { return bulletVelocity; }
    void SetBulletVelocity(Vector2 v) { bulletVelocity = v; }
    Vector2 HandlePosition() const { return handlePosition; }
    void SetHandlePosition(Vector2 v) { handlePosition = v; }

    void Reflect(Reflector& r) override;
};

}  // namespace vk
