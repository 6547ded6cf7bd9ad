#include "player/InputAimer.h"

#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(InputAimer);

void InputAimer::Reflect(Reflector& r) {
    r.Field("prismMask", prismMask);
}

void InputAimer::Awake() {
    aimLine = Ref<LineRenderer>::From(gameObject().GetComponent<LineRenderer>());
    contactFilter = ContactFilter2D{};
    contactFilter.SetLayerMask(prismMask);
    contactFilter.SetUseTriggers(true);
    points_.reserve(2 + kMaxBends);
    DisableAimTarget();
}

void InputAimer::EnableAimTarget() {
    if (LineRenderer* line = aimLine.get()) line->SetEnabled(true);
}

void InputAimer::DisableAimTarget() {
    if (LineRenderer* line = aimLine.get()) line->SetEnabled(false);
}

void InputAimer::SetAimTargetPosition(Vector2) {
    LineRenderer* line = aimLine.get();
    if (!line) return;
    const Vector2 origin = transform().position();
    Vector2 direction = -transform().up();
    std::span<RaycastHit2D> results(hits);

    points_.clear();
    int count = Physics2D::Raycast(origin, direction, contactFilter, results, kRayLength);
    if (count == 0) {
        points_.push_back(origin);
        points_.push_back(origin + direction * kRayLength);
        line->points.assign(points_.begin(), points_.end());
        return;
    }

    points_.push_back(origin);
    RaycastHit2D hit = hits[0];
    Vector2 lastStart = origin;
    int bends = 0;
    while (true) {
        points_.push_back(hit.point);
        ++bends;
        // The prism reverses the motion along its own up axis, not along the surface normal.
        const Vector2 u = hit.transform ? hit.transform->up() : Vector2{0.0f, 1.0f};
        // Start a hair inside the prism so the cast reliably reports it first, however the
        // rounding of the hit point falls on its edge.
        const Vector2 start = hit.point + direction * kInsideNudge;
        direction = direction - u * (2.0f * Vector2::Dot(direction, u));
        lastStart = start;
        count = Physics2D::Raycast(start, direction, contactFilter, results, kRayLength);
        // The first result is the prism being left; the next one is the second.
        if (bends < kMaxBends && count == 2) {
            hit = hits[1];
            continue;
        }
        break;
    }
    const Vector2 tail = count > 0 ? hits[0].point : lastStart;
    points_.push_back(tail + direction * kRayLength);
    line->points.assign(points_.begin(), points_.end());
}

}  // namespace vk
