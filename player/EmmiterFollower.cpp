/*
 * Moves an effect object from corner to corner of a polygon outline, without end. FixedUpdate
 * picks the next corner whenever no walk is running, and MoveTo covers that one segment and then
 * clears isMoving to ask for another. Without a collider or points the path stays empty and
 * nothing moves.
 */
#include "player/EmmiterFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/PolygonCollider2D.h"

namespace vk {

VK_REGISTER_COMPONENT(EmmiterFollower);

void EmmiterFollower::Reflect(Reflector& r) {
    r.Field("Emmiter", Emmiter);
    r.Field("EmmiterSpeed", EmmiterSpeed);
}

void EmmiterFollower::Awake() {
    Collider = Ref<PolygonCollider2D>::From(gameObject().GetComponent<PolygonCollider2D>());
    if (!Collider) return;
    EmmiterPath = Collider->points();
    if (EmmiterPath.empty()) return;
    // Outline points are local to this object, hence the conversion to world space. MoveTo sets
    // local positions instead, which match the outline when the effect is a child of this object.
    if (GameObject* e = Emmiter.get()) e->transform().SetPosition(transform().TransformPoint(EmmiterPath[0]));
    previousPoint = EmmiterPath[0];
    nextPoint = EmmiterPath.size() > 1 ? EmmiterPath[1] : EmmiterPath[0];
}

void EmmiterFollower::FixedUpdate() {
    if (isMoving || EmmiterPath.empty()) return;
    // Exact comparison works because previousPoint is copied from the path, not computed. The
    // points need to be distinct, as the first match is taken.
    size_t i = 0;
    while (i < EmmiterPath.size() && !(EmmiterPath[i] == previousPoint)) ++i;
    if (i == EmmiterPath.size()) i = 0;
    // The modulo closes the outline: with three points, index 2 leads to (2 + 1) % 3 = 0.
    nextPoint = EmmiterPath[(i + 1) % EmmiterPath.size()];
    StartRoutine(MoveTo(nextPoint));
}

Routine EmmiterFollower::MoveTo(Vector2 destination) {
    isMoving = true;
    float t = 0.0f;
    while (t <= 1.0f) {
        if (GameObject* e = Emmiter.get())
            e->transform().SetLocalPosition(Vector2::Lerp(previousPoint, destination, t));
        t += gameObject().runtime().time().fixedDeltaTime * EmmiterSpeed;
        co_await Wait::Frame();
    }
    // The last step may stop short of the corner; the next walk starts from this point at t = 0
    // and so lands on it exactly.
    previousPoint = destination;
    isMoving = false;
}

}  // namespace vk
