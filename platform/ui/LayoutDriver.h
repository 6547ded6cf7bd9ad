#pragma once
// A component that sets RectTransform values during layout: DriveSelf before its own element is
// placed (SafeArea fits the anchors), DriveChildren before the children are placed (layout groups).
namespace vk {

class RectTransform;

class LayoutDriver {
public:
    virtual ~LayoutDriver() = default;
    virtual void DriveSelf(RectTransform&) {}
    virtual void DriveChildren(RectTransform&) {}
};

}  // namespace vk
