#pragma once
// A figure's ragdoll: the bones below the figure, switched on together when the figure dies.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class RagdollBone;
class Rigidbody2D;

class Ragdoll2D : public Component {
    VK_COMPONENT(Ragdoll2D)
public:
    // The standing body's box shrinks by this factor while the bones take over (and grows back).
    static constexpr float kRootShrink = 0.1f;

    std::vector<Ref<RagdollBone>> ragdollBones;
    Ref<Rigidbody2D> rootBone;
    bool ragdollEnabled = false;

    bool RagdollEnabled() const { return ragdollEnabled; }

    void EnableRagdoll();
    void DisableRagdoll();
    void ExpandMass(float multiply);
    void DisconnectBody();
    void ApplyRootVelocity(Vector2 velocity);
    void AddForce(Vector2 force);
    void AddForceAtPosition(Vector2 force, Vector2 position);
    void ResetVelocity();

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    void ScaleRootBox(float factor);
};

}  // namespace vk
