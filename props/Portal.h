#pragma once
// One of a linked pair of portals. A body entering this portal's area leaves the paired one at the
// same place relative to it, moving as if it had bounced off this portal's face (its up axis).
// A portal ignores the bodies it has just delivered until they have left its area, so a body set
// down inside the exit portal is not sent straight back.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Collider2D;

class Portal : public Component {
    VK_COMPONENT(Portal)
public:
    Ref<Portal> targetPortal;
    Ref<Collider2D> portalCollider;
    std::vector<Ref<GameObject>> servedBullets;

    Portal* TargetPortal() const { return targetPortal.get(); }

    // Called on the exit portal with the portal the body entered.
    void TeleportBullet(Portal& otherPortal, GameObject& bullet);
    Vector2 GetBulletPosition(const Portal& otherPortal, Vector2 position) const;
    Vector2 GetBulletVelocity(const Portal& otherPortal, Vector2 velocity) const;
    bool IsServing(const GameObject& body) const;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;

private:
    void PairWithFreePortal();
    // This portal's direction for the other portal's local direction `d`.
    Vector2 FromLocalOf(const Portal& otherPortal, Vector2 worldDirection) const;
};

}  // namespace vk
