/*
 * Carries bodies between two linked portals. The entered portal finds the body and asks its
 * partner to place it; the partner maps position, velocity and facing from the entered portal's
 * frame into its own, then lists the body as served. That list makes the arrival trigger a no-op,
 * and leaving the area clears the entry.
 */
#include "props/Portal.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

VK_REGISTER_COMPONENT(Portal);

namespace {
// Local directions of `t`: the world direction expressed along its right and up axes.
Vector2 ToLocalDirection(const Transform& t, Vector2 d) {
    return {Vector2::Dot(d, t.right()), Vector2::Dot(d, t.up())};
}
Vector2 ToWorldDirection(const Transform& t, Vector2 local) {
    return t.right() * local.x + t.up() * local.y;
}
}  // namespace

void Portal::Reflect(Reflector& r) {
    r.Field("targetPortal", targetPortal);
    // Called by name, the method runs on the exit side: this portal receives the object, and its
    // partner stands in as the one entered.
    r.Method("TeleportBullet", [this](const EventArg& a) {
        GameObject* body = a.object.get();
        Portal* from = targetPortal.get();
        if (body && from) TeleportBullet(*from, *body);
    });
}

void Portal::Awake() {
    if (!portalCollider) portalCollider = Ref<Collider2D>::From(gameObject().GetComponent<Collider2D>());
}

void Portal::Start() {
    if (!targetPortal) PairWithFreePortal();
}

void Portal::PairWithFreePortal() {
    for (Portal* other : gameObject().runtime().FindObjectsOfType<Portal>()) {
        if (other == this || other->targetPortal) continue;
        // Both ends are linked at once, so the partner's own Start finds its target set and does
        // not look for another.
        other->targetPortal = SelfRef<Portal>();
        targetPortal = Ref<Portal>::From(other);
        return;
    }
}

bool Portal::IsServing(const GameObject& body) const {
    return std::any_of(servedBullets.begin(), servedBullets.end(),
                       [&body](const Ref<GameObject>& served) { return served.get() == &body; });
}

void Portal::OnTriggerEnter2D(Collider2D& other) {
    Portal* exit = targetPortal.get();
    if (!exit || exit == this) return;
    // A body with several colliders must count as one object, so the rigidbody's object is used
    // when there is one.
    GameObject& body =
        other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    // Checking both lists covers a body just delivered here as well as one the exit still holds.
    if (IsServing(body) || exit->IsServing(body)) return;
    exit->TeleportBullet(*this, body);
}

void Portal::OnTriggerExit2D(Collider2D& other) {
    GameObject& body =
        other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    // Entries for objects that no longer exist are dropped on the same pass.
    std::erase_if(servedBullets,
                  [&body](const Ref<GameObject>& served) { return !served || served.get() == &body; });
}

Vector2 Portal::GetBulletPosition(const Portal& otherPortal, Vector2 position) const {
    // A body one unit to the right of the entered portal comes out one unit to the right of this
    // one, along this portal's own axes.
    return transform().TransformPoint(otherPortal.transform().InverseTransformPoint(position));
}

Vector2 Portal::FromLocalOf(const Portal& otherPortal, Vector2 worldDirection) const {
    return ToWorldDirection(transform(), ToLocalDirection(otherPortal.transform(), worldDirection));
}

// Reflects the velocity on the entered portal's up axis, then turns it into this portal's frame.
// With an unrotated entrance, (3, -4) bounces to (3, 4); an exit turned 90 degrees
// counterclockwise sends it out as (-4, 3).
Vector2 Portal::GetBulletVelocity(const Portal& otherPortal, Vector2 velocity) const {
    const Vector2 u = otherPortal.transform().up();
    const Vector2 bounced = velocity - u * (2.0f * Vector2::Dot(velocity, u));
    return FromLocalOf(otherPortal, bounced);
}

void Portal::TeleportBullet(Portal& otherPortal, GameObject& bullet) {
    Rigidbody2D* body = bullet.GetComponent<Rigidbody2D>();
    const Vector2 position = GetBulletPosition(otherPortal, bullet.transform().position());
    if (body) {
        // The picture turns with the path: its right axis goes through the same bounce and turn.
        const Vector2 facing = GetBulletVelocity(otherPortal, bullet.transform().right());
        body->SetPosition(position);
        body->SetVelocity(GetBulletVelocity(otherPortal, body->velocity()));
        // The angle follows the mapped right axis: a facing of (0, 1) gives 90 degrees.
        body->SetRotation(std::atan2(facing.y, facing.x) * kRad2Deg);
        // A bounce mirrors the spin.
        body->SetAngularVelocity(-body->angularVelocity());
    } else {
        // Without a rigidbody there is no motion to map, so only the position changes.
        bullet.transform().SetPosition(position);
    }
    servedBullets.push_back(bullet.ref());
}

}  // namespace vk
