/*
 * Spawns a row of dots under a hidden holder object, then moves them along a ballistic curve while
 * a throw is aimed. Awake builds the dots, ShowGrenadeThrowTrajectory reveals the holder and
 * repositions them when its inputs changed, and HideTrajectoryPoints only deactivates the holder.
 * Dots and computed positions are paired by index.
 */
#include "player/ThrowTrajectory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/physics/Physics2D.h"

namespace vk {

VK_REGISTER_COMPONENT(ThrowTrajectory);

void ThrowTrajectory::Reflect(Reflector& r) {
    r.Field("trajectorySimulationTime", trajectorySimulationTime);
    r.Field("trajectorySimulationDelta", trajectorySimulationDelta);
    r.Field("firstPointScale", firstPointScale);
    r.Field("lastPointScale", lastPointScale);
    r.Field("trajectoryPointTemplate", trajectoryPointTemplate);
}

void ThrowTrajectory::Awake() {
    SpawnPoints();
}

void ThrowTrajectory::OnDestroy() {
    // The holder is a root object, so it does not go away together with this one.
    if (GameObject* holder = trajectoryPointsParentObject.get()) gameObject().runtime().Destroy(holder);
}

int ThrowTrajectory::PointCount() const {
    // Guards the division. The default 1.0 s in steps of 0.05 s gives 20 dots; a fraction is cut
    // off, so 1.0 over 0.3 gives 3.
    if (trajectorySimulationDelta <= 0.0f) return 0;
    return static_cast<int>(trajectorySimulationTime / trajectorySimulationDelta);
}

void ThrowTrajectory::SpawnPoints() {
    // A root of its own, so the dots do not turn or mirror with the character.
    GameObject* holder = gameObject().runtime().CreateObject(kHolderName);
    trajectoryPointsParentObject = holder->ref();
    const int count = PointCount();
    points.clear();
    // Fresh dots have not been placed yet, so the next show must not be skipped as unchanged.
    shown_.reset();
    for (int i = 0; i < count; ++i) {
        GameObject* dot = Templates::Instantiate(trajectoryPointTemplate, &holder->transform());
        if (!dot) break;
        // With 20 dots from 0.6 to 0.4, the first gets 0.6 and the last 0.6 - 0.95 * 0.2 = 0.41.
        const float scale = firstPointScale - (static_cast<float>(i) / static_cast<float>(count)) *
                                                  (firstPointScale - lastPointScale);
        dot->transform().SetLocalScale({scale, scale});
        points.push_back(dot->ref());
    }
    holder->SetActive(false);
}

std::vector<Vector2> ThrowTrajectory::CalculateTrajectory(Vector2 origin, Vector2 force, float mass) const {
    const float g = Physics2D::gravity().y;
    // Impulse over mass is the launch velocity; a mass of zero or less leaves only the fall from
    // the origin.
    const Vector2 velocity = mass > 0.0f ? force / mass : Vector2{};
    const int count = PointCount();
    std::vector<Vector2> out;
    out.reserve(static_cast<size_t>(count));
    // The first dot is one step into the flight, not at the hand.
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) * trajectorySimulationDelta;
        out.push_back({origin.x + velocity.x * t, origin.y + velocity.y * t + 0.5f * g * t * t});
    }
    return out;
}

void ThrowTrajectory::ShowGrenadeThrowTrajectory(Vector2 origin, Vector2 force, float mass) {
    // Comes before the early return: after a hide, an unchanged throw still needs its dots
    // switched back on, and they have kept their places.
    if (GameObject* holder = trajectoryPointsParentObject.get()) holder->SetActive(true);
    const Shown now{origin, force, mass, Physics2D::gravity().y};
    if (shown_ == now) return;
    shown_ = now;
    DrawTrajectory(CalculateTrajectory(origin, force, mass));
}

void ThrowTrajectory::DrawTrajectory(const std::vector<Vector2>& trajectory) {
    for (size_t i = 0; i < points.size() && i < trajectory.size(); ++i)
        if (GameObject* dot = points[i].get()) dot->transform().SetPosition(trajectory[i]);
}

void ThrowTrajectory::HideTrajectoryPoints() {
    if (GameObject* holder = trajectoryPointsParentObject.get()) holder->SetActive(false);
}

}  // namespace vk
