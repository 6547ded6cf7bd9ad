#pragma once
// How a piece of text looks and sits in its rectangle. Sizes are in the caller's units (screen
// pixels for UI, world units for world text); the renderer rasterises at the device size.
#include <string>

#include "platform/core/Math.h"

namespace vk {

class Reflector;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Upper, Middle, Lower };

HorizontalAlign HorizontalOf(TextAnchor a);
VerticalAlign VerticalOf(TextAnchor a);
const char* TextAnchorName(TextAnchor a);
// False when the name is not one of the nine anchors ("UpperLeft" ... "LowerRight").
bool ParseTextAnchor(const std::string& name, TextAnchor& out);

struct TextStyle {
    // The face drawn first (FontSet::ParseFontName); empty: the usual chain. Glyphs it lacks come
    // from the chain, so any script still draws.
    std::string font;
    float fontSize = 32.0f;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at the rectangle's width
    bool bestFit = false;  // the largest size in [minSize, maxSize] that fits the rectangle
    float minSize = 10.0f;
    float maxSize = 40.0f;
    float lineSpacing = 1.0f;
    bool richText = true;  // <size=N>, <color=#RRGGBB[AA]>, <b>
    bool bold = false;
    float outlineWidth = 0.0f;  // 0: no outline
    Color outlineColor = Color::Black();
    bool shadow = false;
    Vector2 shadowOffset{2.0f, -2.0f};  // right and down
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    void Reflect(Reflector& r);
};

}  // namespace vk
