#pragma once
// A barrier that a bullet knocks down: the collider goes and the picture drops out of the way; it
// may come back up after a while.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Collider2D;
struct Collision2D;

class RemovableBlockade : public Component {
    VK_COMPONENT(RemovableBlockade)
public:
    static constexpr Vector2 kHiddenPosition{0.0f, -0.75f};

    Ref<GameObject> visualBlockadeTransform;
    bool canAppearAgain = false;
    float timeToAppearAgain = 3.0f;
    Ref<Collider2D> collider;
    Vector2 startPosition;

    void HideBlockade();
    void AppearBlockade();

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    Routine AppearLater();
    RoutineHandle appear_;
};

}  // namespace vk
