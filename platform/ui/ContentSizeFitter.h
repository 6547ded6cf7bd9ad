#pragma once
// Sizes its own element to what it holds, along either direction: the preferred size of a layout
// group on the same object (a scroll view's list grows with its rows), else of a Text, else an
// Image's native size. Unconstrained leaves that direction alone.
#include "platform/core/Component.h"
#include "platform/ui/LayoutDriver.h"

namespace vk {

class ContentSizeFitter : public Component, public LayoutDriver {
    VK_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void DriveSelf(RectTransform& self) override;
    bool KeyLayoutInputs(std::size_t& key) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
