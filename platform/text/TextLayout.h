#pragma once
// Lays styled spans out in lines: explicit line breaks, word wrapping at a width (Chinese and
// Japanese break between characters, but not before closing punctuation), per-glyph choice
// between the primary and the fallback font, and horizontal alignment. All sizes in pixels.
#include <string>
#include <vector>

#include "platform/text/FontSet.h"
#include "platform/text/RichText.h"
#include "platform/text/TextStyle.h"

namespace vk {

struct TextRun {
    FontFace face = FontFace::Primary;
    bool bold = false;
    int size = 0;  // pixels
    Color color;
    std::string text;  // UTF-8
    int x = 0;         // from the block's left edge
    int width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    int width = 0;
    int ascent = 0;  // baseline below the line's top
    int height = 0;  // the fonts' line skip
    int y = 0;       // top, from the block's top edge
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0, height = 0;
};

struct LayoutOptions {
    int maxWidth = 0;        // 0 or less: lines break only where the text says
    float sizeScale = 1.0f;  // span sizes times this are the pixel sizes
    float lineSpacing = 1.0f;
    HorizontalAlign align = HorizontalAlign::Left;
    std::string font;  // FontSet font name; empty: the usual chain
};

TextLayout LayoutText(FontSet& fonts, const std::vector<TextSpan>& spans, const LayoutOptions& options);

// The largest pixel size in [minSize, maxSize] (whole pixels) at which spans written at `baseSize`
// fit maxWidth x maxHeight (a limit of 0 or less is no limit); minSize when none fits.
int BestFitSize(FontSet& fonts, const std::vector<TextSpan>& spans, float baseSize, int minSize, int maxSize,
                LayoutOptions options, int maxWidth, int maxHeight);

// Decodes one code point at `i` and advances past it; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(const std::string& s, size_t& i);
// Chinese, Japanese and Korean characters, which lines may break between.
bool IsCjkBreakable(char32_t c);

}  // namespace vk
