#pragma once
// Draws the string of a balloon joint: a line from the balloon's anchor to the anchor on what it
// holds, kept up to date every frame.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class DistanceJoint2D;
class LineRenderer;

class BalloonString : public Component {
    VK_COMPONENT(BalloonString)
public:
    Ref<DistanceJoint2D> joint;
    Ref<LineRenderer> line;

    void Awake() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
