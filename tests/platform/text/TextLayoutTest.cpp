/*
 * Checks how styled text becomes positioned lines, and that the fonts and the UTF-8 decoder
 * beneath can serve it. Text goes through ParseRichText into spans, and LayoutText turns these
 * into lines of runs with widths in pixels. Expected sizes are taken from other layouts, such as
 * an unwrapped one, rather than written as fixed pixel numbers. The later tests load font sets of
 * their own, read the language files and feed broken bytes to the decoder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Resources.h"
#include "platform/text/FontSet.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

using namespace vk;

namespace {

struct TextLayoutTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(fonts.ok()) << fonts.error(); }
    FontSet fonts;

    // A maxWidth of 0 means no limit: text then breaks only at its own newlines.
    TextLayout Layout(const std::string& text, int maxWidth, float size = 20) {
        LayoutOptions o;
        o.maxWidth = maxWidth;
        return LayoutText(fonts, ParseRichText(text, size, Color::White(), false), o);
    }
    // Joins the runs, since one line holds several where the face or size changes.
    static std::string LineText(const TextLine& line) {
        std::string s;
        for (const auto& r : line.runs) s += r.text;
        return s;
    }
    static std::vector<std::string> Lines(const TextLayout& l) {
        std::vector<std::string> out;
        for (const auto& line : l.lines) out.push_back(LineText(line));
        return out;
    }
};

}  // namespace

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheWidthAndKeepsExplicitBreaks) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    const TextLayout one = Layout(text, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    // The unwrapped width is the yardstick: half, a third or a fifth of it must force a wrap,
    // whatever the font's metrics.
    const int full = one.width;

    for (int width : {full / 2, full / 3, full / 5}) {
        const TextLayout l = Layout(text, width);
        EXPECT_GT(l.lines.size(), 1u) << width;
        std::string joined;
        for (const auto& line : l.lines) {
            EXPECT_LE(line.width, width) << LineText(line);
            const std::string s = LineText(line);
            EXPECT_FALSE(s.empty());
            EXPECT_NE(s.front(), ' ') << "a wrap swallows the space";
            EXPECT_NE(s.back(), ' ');
            // Puts back the one space that each wrap swallowed, so that the result can equal the
            // input exactly. A doubled or dropped space would show up as well as a lost word.
            joined += (joined.empty() ? "" : " ") + s;
        }
        EXPECT_EQ(joined, text) << "no word is split or lost at width " << width;
        EXPECT_GT(l.height, one.height);
    }

    // Measured as drawn: kerning and rounding never push a line past the width.
    for (int size = 8; size <= 60; ++size)
        for (const auto& line : Layout(text, 200, static_cast<float>(size)).lines)
            EXPECT_LE(line.width, 200) << "size " << size << ": " << LineText(line);

    // Two newlines in a row leave an empty line between them, so the text gives four lines and not
    // three.
    EXPECT_EQ(Lines(Layout("one\ntwo\n\nfour", 0)), (std::vector<std::string>{"one", "two", "", "four"}));
    const TextLayout breaks = Layout("one\ntwo", 0);
    EXPECT_EQ(breaks.lines[1].y, breaks.lines[0].height) << "lines stack at the fonts' line skip";
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineIsCutBetweenCharacters) {
    const TextLayout l = Layout("Pneumonoultramicroscopic", 60);
    // The word has no space to break at, so more than two lines can come only from cutting inside
    // it.
    ASSERT_GT(l.lines.size(), 2u);
    std::string joined;
    for (const auto& line : l.lines) {
        EXPECT_LE(line.width, 60);
        joined += LineText(line);
    }
    // Joined with nothing between the pieces: a cut adds no hyphen and drops no character.
    EXPECT_EQ(joined, "Pneumonoultramicroscopic");
}

TEST_F(TextLayoutTest, ChineseAndJapaneseBreakBetweenCharactersButNotBeforeClosingPunctuation) {
    const std::string text = "瞄准开火。好的，再来一次！読み込み中";
    const TextLayout one = Layout(text, 0);
    const TextLayout l = Layout(text, one.width / 3);
    ASSERT_GT(l.lines.size(), 2u);
    std::string joined;
    for (const auto& line : l.lines) {
        const std::string s = LineText(line);
        // rfind with position 0 can match only at the start of the string. It returns 0 when the
        // line begins with the mark and npos otherwise.
        for (const char* closing : {"。", "，", "！"}) EXPECT_NE(s.rfind(closing, 0), 0u) << s;
        joined += s;
    }
    EXPECT_EQ(joined, text);
    for (const auto& run : l.lines[0].runs) EXPECT_EQ(run.face, FontFace::Fallback);
}

TEST_F(TextLayoutTest, AlignmentShiftsShorterLines) {
    LayoutOptions o;
    const auto spans = ParseRichText("wide line here\nab", 20, Color::White(), false);
    for (auto [align, expected] :
         {std::pair{HorizontalAlign::Left, 0.0f}, std::pair{HorizontalAlign::Center, 0.5f},
          std::pair{HorizontalAlign::Right, 1.0f}}) {
        o.align = align;
        const TextLayout l = LayoutText(fonts, spans, o);
        ASSERT_EQ(l.lines.size(), 2u);
        // The room left beside the shorter line, measured against the widest. With a gap of 100
        // pixels, x should be 0, 50 or 100 for left, centre and right; the tolerance of 1 allows
        // for rounding the half.
        const int gap = l.width - l.lines[1].width;
        EXPECT_NEAR(l.lines[1].runs[0].x, gap * expected, 1.0);
    }
}

TEST_F(TextLayoutTest, BestFitIsTheLargestSizeThatFits) {
    const auto spans = ParseRichText("Collect every star in the world", 30, Color::White(), false);
    LayoutOptions o;
    // Lays the text out at a trial pixel size by scaling the 30-pixel spans: px 15 gives a scale
    // of 0.5. It works on a copy, so o keeps its own scale for the BestFitSize calls.
    auto size = [&](int px) {
        LayoutOptions k = o;
        k.maxWidth = 200;
        k.sizeScale = px / 30.0f;
        return LayoutText(fonts, spans, k);
    };
    o.maxWidth = 200;
    // Base size 30, allowed range 8 to 60, box 200 by 70. The two checks below rule out both
    // limits, so the result comes from a real search and fit + 1 is still a permitted size.
    const int fit = BestFitSize(fonts, spans, 30, 8, 60, o, 200, 70);
    EXPECT_GT(fit, 8);
    EXPECT_LT(fit, 60);
    EXPECT_LE(size(fit).height, 70);
    EXPECT_LE(size(fit).width, 200);
    // Height is what gives way, because the lines keep wrapping at 200 and a larger size needs
    // more or taller lines.
    EXPECT_GT(size(fit + 1).height, 70) << "one pixel larger no longer fits";

    EXPECT_EQ(BestFitSize(fonts, spans, 30, 8, 60, o, 2000, 2000), 60) << "room to spare: the maximum";
    EXPECT_EQ(BestFitSize(fonts, spans, 30, 12, 60, o, 200, 3), 12) << "nothing fits: the minimum";
}

TEST_F(TextLayoutTest, RichTextSizesChangeTheLineHeight) {
    const TextLayout small = Layout("ab", 0);
    const TextLayout mixed = Layout("a<size=40>b</size>", 0);
    EXPECT_GT(mixed.height, small.height);
    // The size tag splits the line into "a" at 20 and "b" at 40, and the taller run sets the
    // line's height.
    ASSERT_EQ(mixed.lines[0].runs.size(), 2u);
    EXPECT_EQ(mixed.lines[0].runs[1].size, 40);
}

// A missing file does not stop construction: ok() turns false, and one error text names both files
// and the folder searched.
TEST(FontSet, AMissingFontIsNamedWithItsPackage) {
    FontSet fonts({"/nonexistent-font-folder"});
    EXPECT_FALSE(fonts.ok());
    EXPECT_NE(fonts.error().find("DejaVuSans.ttf (Debian package fonts-dejavu-core)"), std::string::npos)
        << fonts.error();
    EXPECT_NE(fonts.error().find("DroidSansFallbackFull.ttf (Debian package fonts-droid-fallback)"),
              std::string::npos);
    EXPECT_NE(fonts.error().find("/nonexistent-font-folder"), std::string::npos) << "says where it looked";
}

// Every character of every string table must be drawn by one of the fonts.
TEST(FontSet, CoversEveryCharacterOfTheNineLanguages) {
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    FontSet fonts;
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VK_SOURCE_ASSETS_DIR) + "/Languages")) {
        // Binary mode hands the bytes to the decoder unchanged.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        ++files;
        std::string missing;
        // DecodeUtf8 moves i forward itself, so the loop has no increment.
        for (size_t i = 0; i < text.size();) {
            const char32_t c = DecodeUtf8(text, i);
            // Control characters such as newlines, and the byte order mark, are not drawn and need
            // no glyph.
            if (c < 0x20 || c == 0xFEFF) continue;
            if (!fonts.HasGlyph(c)) missing += " U+" + std::to_string(static_cast<unsigned>(c));
        }
        EXPECT_EQ(missing, "") << entry.path();
    }
    // Without this count an empty folder would pass, since the loop above would check nothing.
    EXPECT_EQ(files, 9);
    EXPECT_EQ(fonts.FaceFor(U'Ж'), FontFace::Primary);
    EXPECT_EQ(fonts.FaceFor(U'ł'), FontFace::Primary);
    EXPECT_EQ(fonts.FaceFor(U'中'), FontFace::Fallback);
    EXPECT_EQ(fonts.FaceFor(U'ア'), FontFace::Fallback);
}

// A truncated three-byte sequence gives two replacements, one for each byte present, while C3
// before "(" gives one and leaves the bracket readable.
TEST(Utf8, MalformedBytesReadAsReplacementAndNeverOverrun) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"a\xC3\xA9", U"aé"},
             {"\xE4\xB8\xAD", U"中"},
             {"\xF0\x9F\x98\x80", U"\U0001F600"},
             {"\xC3", U"\uFFFD"},            // cut short at the end
             {"\xE4\xB8", U"\uFFFD\uFFFD"},  // cut short: each byte on its own
             {"\xC3(", U"\uFFFD("},          // a continuation byte missing
             {"\xFF", U"\uFFFD"},
         }) {
        std::u32string out;
        // Relies on the decoder advancing by at least one byte even on bad input; otherwise this
        // loop would not end.
        for (size_t i = 0; i < c.bytes.size();) out += DecodeUtf8(c.bytes, i);
        EXPECT_EQ(out, c.expected);
    }
}
