#pragma once
// A smoke trail that outlives its missile: it leaves the missile when created, follows its point
// every frame, and once the missile is gone stops emitting and fades out.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class RocketTrailFollower : public Component {
    VK_COMPONENT(RocketTrailFollower)
public:
    static constexpr float FADE_TIME = 2.0f;

    Ref<GameObject> trailOrigin;  // the missile's point; its parent when not set
    bool shuttingOffTrail = false;

    void ShutOffEmission();

    void Awake() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;

private:
    Routine FadeOut();
};

}  // namespace vk
