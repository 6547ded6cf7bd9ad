#pragma once
// The fuse number floating above a time-fused grenade: whole seconds left, 3, 2, 1, never 0.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class GrenadeBehaviour;
class TextMesh;

class GrenadeCountdown : public Component {
    VK_COMPONENT(GrenadeCountdown)
public:
    // Above the level's own drawing.
    static constexpr int SORTING_ORDER = 1200;

    Vector2 offset{0.0f, 0.5f};
    Ref<GameObject> grenadeTransform;
    Ref<GrenadeBehaviour> grenadeController;
    Ref<TextMesh> text;

    void SetConnections(GrenadeBehaviour* grenade);
    // What the number shows for that much fuse left.
    static int ShownSeconds(float timeLeft);

    void Awake() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;

private:
    void Follow();
};

}  // namespace vk
