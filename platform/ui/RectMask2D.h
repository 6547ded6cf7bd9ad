#pragma once
// Clips everything below its object to its rectangle, for drawing (the painter's clip rectangle,
// the screen-aligned box around the rectangle) and for hit testing (points outside do not reach the
// children). A scroll view's viewport carries one.
#include "platform/core/Component.h"

namespace vk {

class RectMask2D : public Component {
    VK_COMPONENT(RectMask2D)
public:
    void Reflect(Reflector&) override {}
};

}  // namespace vk
