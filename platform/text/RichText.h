#pragma once
// The rich-text subset the game's strings use: <size=N>...</size>, <color=#RRGGBB>...</color>
// (also #RRGGBBAA), <b>...</b>. Tags nest; a tag that is malformed or not one of these stays in the
// text as written, and a closing tag without its opening one too.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

struct TextSpan {
    std::string text;  // UTF-8
    float size = 0;    // in the style's units
    Color color;
    bool bold = false;
    bool operator==(const TextSpan&) const = default;
};

// Splits `text` into spans of one look; `rich` false takes every character literally.
std::vector<TextSpan> ParseRichText(const std::string& text, float baseSize, Color baseColor, bool baseBold,
                                    bool rich = true);

// "#RRGGBB" or "#RRGGBBAA" (case-insensitive); false otherwise.
bool ParseHexColor(const std::string& hex, Color& out);

}  // namespace vk
