#pragma once
// Walks an effect object around the outline of the polygon collider on the same object, one
// segment at a time (a glow running along a block's edge).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class PolygonCollider2D;

class EmmiterFollower : public Component {
    VK_COMPONENT(EmmiterFollower)
public:
    Ref<PolygonCollider2D> Collider;
    std::vector<Vector2> EmmiterPath;
    Ref<GameObject> Emmiter;
    float EmmiterSpeed = 1.0f;  // segments per second
    Vector2 previousPoint;
    Vector2 nextPoint;
    bool isMoving = false;

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    Routine MoveTo(Vector2 destination);
};

}  // namespace vk
