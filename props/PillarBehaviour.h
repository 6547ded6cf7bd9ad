#pragma once
// A pillar that rises and sinks: its tiled sprite (and the box collider beside it, which follows the
// picture) grows from the base height to (1 + size) times it. It cycles for ever, changes once,
// or waits for ActivatePillar() from a switch, as configured.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class BoxCollider2D;
class SpriteRenderer;

class PillarBehaviour : public Component {
    VK_COMPONENT(PillarBehaviour)
public:
    Ref<SpriteRenderer> PillarSR;
    bool enableOnStart = false;
    bool buttonAction = false;
    bool oneTimeUse = false;
    float activeTime = 3.0f;
    float inActiveTime = 3.0f;
    float movingTime = 1.0f;
    float size = 1.0f;
    Vector2 baseSize;
    bool isActive = false;
    bool isMoving = false;

    void ActivatePillar();
    // Height for f from 0 (retracted) to 1 (extended).
    void SetHeightFraction(float f);

    void Start() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    Routine StartWait(bool changeAfter);
    Routine Change();
    void StartChange();
    Ref<BoxCollider2D> collider_;
    bool changedOnce_ = false;
    // A free pillar holds its first state for that state's time before it starts cycling.
    bool startWaiting_ = false;
};

}  // namespace vk
