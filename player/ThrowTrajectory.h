#pragma once
// The dotted arc shown while aiming a throw: where the shot will be at even steps of its first
// second of flight, from the same impulse, mass and gravity the real throw gets. Bounces are not
// predicted. The dots are made once and only moved while aiming, and only when the throw they show
// changed.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class ThrowTrajectory : public Component {
    VK_COMPONENT(ThrowTrajectory)
public:
    static constexpr const char* kHolderName = "TrajectoryPoints";

    float trajectorySimulationTime = 1.0f;
    float trajectorySimulationDelta = 0.05f;
    float firstPointScale = 0.6f;
    float lastPointScale = 0.4f;
    Ref<GameObject> trajectoryPointsParentObject;
    std::vector<Ref<GameObject>> points;
    std::string trajectoryPointTemplate = "Prefabs/Player/TrajectoryDot";

    int PointCount() const;
    void ShowGrenadeThrowTrajectory(Vector2 originPosition, Vector2 throwForce, float grenadeMass);
    std::vector<Vector2> CalculateTrajectory(Vector2 originPosition, Vector2 throwForce,
                                             float grenadeMass) const;
    void DrawTrajectory(const std::vector<Vector2>& trajectory);
    void SpawnPoints();
    void HideTrajectoryPoints();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    // What the dots show now; a finger held still asks for the same arc every frame.
    struct Shown {
        Vector2 origin;
        Vector2 force;
        float mass = 0.0f;
        float gravity = 0.0f;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

}  // namespace vk
