#pragma once
// The screen the game draws on: size in pixels and the safe area (the part not covered by a notch
// or rounded corners). Headless runs keep a size too, so layout and aspect ratios still hold.
#include "platform/core/Math.h"

namespace vk {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

namespace Screen {
int width();
int height();
float dpi();
// Safe area in pixels, origin bottom-left; the whole screen unless a device or an override says so.
Rect safeArea();
void SetSize(int width, int height);
// Goes up by one whenever the size changes (a window resized or put in full screen), so what is
// fitted to the screen can tell when to fit again.
unsigned sizeVersion();
void SetDpi(float dpi);
// Insets in pixels from each edge (a notched phone has a top inset); cleared by passing zeros.
void SetSafeAreaInsets(float left, float top, float right, float bottom);
}  // namespace Screen

}  // namespace vk
