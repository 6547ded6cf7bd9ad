#pragma once
// The screen-edge adjusters: once, when its object is created and only on a notched screen, an
// adjuster moves its own rectangle out of the notch's way. Templates name the element they fit
// ("Notch_MainMenu_Logo_UI"); each name is one row of the table in NotchAdjuster.cpp, so its
// numbers are the only built-in layout values. An adjuster that needs fields of its own derives
// from NotchAdjuster with its own row (LevelPickerNotchAdjustment).
#include "platform/core/Component.h"

namespace vk {

class RectTransform;

struct NotchAdjustment {
    enum class Axis { X, Y };
    enum class Operation {
        Set,    // the coordinate becomes the value
        Lower,  // y goes down by the value
    };
    const char* name;
    Axis axis;
    Operation operation;
    float value;
};

class NotchAdjuster : public Component {
public:
    explicit NotchAdjuster(const NotchAdjustment& adjustment) : adjustment_(adjustment) {}

    // The row of a registered adjuster name, or null.
    static const NotchAdjustment* Find(const char* name);

    const char* TypeName() const override { return adjustment_.name; }
    void Awake() override;

protected:
    virtual void Adjust(RectTransform& rect);

private:
    const NotchAdjustment& adjustment_;
};

}  // namespace vk
