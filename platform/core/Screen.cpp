/*
 * Holds the screen's size, density and edge insets in file-level variables, with defaults that
 * apply until a setter is called. The safe area is worked out from size and insets on each call,
 * so it follows a change of either.
 */
#include "platform/core/Screen.h"

namespace vk::Screen {
namespace {
int gWidth = 540, gHeight = 960;
float gDpi = 96.0f;
unsigned gSizeVersion = 0;
float gLeft = 0, gTop = 0, gRight = 0, gBottom = 0;
}  // namespace

int width() {
    return gWidth;
}
int height() {
    return gHeight;
}
float dpi() {
    return gDpi;
}
Rect safeArea() {
    // A 540 x 960 screen with a top inset of 60 gives {0, 0, 540, 900}: y starts at the bottom
    // inset.
    return {gLeft, gBottom, static_cast<float>(gWidth) - gLeft - gRight,
            static_cast<float>(gHeight) - gTop - gBottom};
}
void SetSize(int w, int h) {
    const int oldWidth = gWidth, oldHeight = gHeight;
    // Each side is checked alone; zero or less keeps the old value.
    if (w > 0) gWidth = w;
    if (h > 0) gHeight = h;
    if (gWidth != oldWidth || gHeight != oldHeight) ++gSizeVersion;
}
unsigned sizeVersion() {
    return gSizeVersion;
}
void SetDpi(float d) {
    if (d > 0) gDpi = d;
}
void SetSafeAreaInsets(float left, float top, float right, float bottom) {
    gLeft = left;
    gTop = top;
    gRight = right;
    gBottom = bottom;
}
}  // namespace vk::Screen
