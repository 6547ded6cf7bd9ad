#pragma once
// The start-up sequence of the first scene: analytics, the profile, the long-lived services, the
// profile's run counter, then the main menu.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace vk {

class LoadingSceneController : public Component {
    VK_COMPONENT(LoadingSceneController)
public:
    static constexpr float kServicesDelay = 1.0f;  // seconds before the services are created

    void Start() override;
    bool Finished() const { return finished_; }

private:
    Routine StartUp();
    bool finished_ = false;
};

}  // namespace vk
