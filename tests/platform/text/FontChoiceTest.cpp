/*
 * Checks which font face draws a character when a text names a font, and what happens when that
 * face is unknown or not installed. Most checks ask a FontSet directly; others go through
 * LayoutText or the text cache, to show that the choice reaches the runs and their widths. The
 * fixture needs the condensed face and skips without it. The last test builds a folder lacking
 * that face, so it can run on a machine with or without it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/text/FontSet.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "tests/support/TempFolder.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

// gtest builds a new fixture for each test, so glyph lookups and once-only reports start afresh in
// a new FontSet. A failed assertion or a skip in SetUp keeps the test body from running.
struct FontChoiceTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(fonts.ok()) << fonts.error();
        if (!fonts.Has(FontFace::Condensed))
            GTEST_SKIP() << "DejaVuSansCondensed.ttf (fonts-dejavu-extra) not installed";
    }
    FontSet fonts;

    TextLayout Layout(const std::string& text, const std::string& font) {
        LayoutOptions o;
        o.font = font;
        return LayoutText(fonts, ParseRichText(text, 24, Color::White(), false), o);
    }
};

// A folder holding only the two required font files, as on a machine without fonts-dejavu-extra.
struct RequiredFontsOnly {
    // Must stay declared before dir, whose initialiser reads temp.path(); members are initialised
    // in declaration order.
    test::TempFolder temp{"vk-fonts"};
    const fs::path dir = temp.path();
    RequiredFontsOnly() {
        FontSet all;
        for (FontFace face : {FontFace::Primary, FontFace::Fallback})
            for (bool bold : {false, true}) {
                const fs::path from = all.path(face, bold);
                // The error_code overload keeps a failed link from throwing, for instance when two
                // styles resolve to the same file and its link already exists. The ok() check in
                // the test below shows whether enough was linked.
                std::error_code ec;
                if (!from.empty()) fs::create_symlink(from, dir / from.filename(), ec);
            }
    }
};

}  // namespace

TEST_F(FontChoiceTest, TheNamedFaceDrawsFirstAndTheChainDrawsTheRest) {
    struct Case {
        const char* font;
        char32_t codepoint;
        FontFace expected;
    } cases[] = {
        {"", U'A', FontFace::Primary},
        {"", U'中', FontFace::Fallback},
        {"DejaVuSans", U'ł', FontFace::Primary},
        {"DejaVuSansCondensed", U'Ж', FontFace::Condensed},
        {"DejaVuSansCondensed", U'ア', FontFace::Fallback},
        {"DroidSansFallback", U'読', FontFace::Fallback},
        // The CJK face has no Latin letters; they still draw.
        {"DroidSansFallback", U'K', FontFace::Primary},
        {"DroidSansFallback", U'ę', FontFace::Primary},
    };
    // FaceFor and HasGlyph must agree: a character missing from the named face still counts as
    // present when the chain can draw it. Latin K under DroidSansFallback gives Primary, and
    // HasGlyph is true.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " U+" + std::to_string(static_cast<unsigned>(c.codepoint)));
        EXPECT_EQ(fonts.FaceFor(c.codepoint, c.font), c.expected);
        EXPECT_TRUE(fonts.HasGlyph(c.codepoint, c.font));
    }
    // The cache is per font: asking in one font does not answer for another.
    EXPECT_EQ(fonts.FaceFor(U'Ж', ""), FontFace::Primary);
    // The loop asked for this letter in the condensed font, and the line above asked for it in the
    // default one. Asking again shows that the later answer did not replace the earlier.
    EXPECT_EQ(fonts.FaceFor(U'Ж', "DejaVuSansCondensed"), FontFace::Condensed);
}

TEST_F(FontChoiceTest, AnUnknownNameIsReportedOnceAndDrawnInTheUsualChain) {
    // Capturing starts before the first lookup, because the report comes with the first use of the
    // unknown name. Three lookups follow, and the count must still be 1.
    LogCapture log;
    EXPECT_EQ(fonts.FaceFor(U'A', "Comic"), FontFace::Primary);
    EXPECT_EQ(fonts.FaceFor(U'中', "Comic"), FontFace::Fallback);
    EXPECT_EQ(fonts.LeadFace("Comic"), FontFace::Primary);
    EXPECT_EQ(log.Count("Unknown font Comic; drawn in DejaVuSans"), 1);
    // Has no initial value, so it is read only after ASSERT_TRUE has shown that a name was parsed.
    FontFace parsed;
    EXPECT_FALSE(FontSet::ParseFontName("", parsed));
    EXPECT_FALSE(FontSet::ParseFontName("dejavusans", parsed)) << "names are exact";
    ASSERT_TRUE(FontSet::ParseFontName("DroidSansFallback", parsed));
    EXPECT_EQ(parsed, FontFace::Fallback);
}

TEST_F(FontChoiceTest, LayoutRunsUseTheChosenFaceAndItsWidths) {
    const TextLayout usual = Layout("БОНУС-УРОВЕНЬ 3", "");
    const TextLayout condensed = Layout("БОНУС-УРОВЕНЬ 3", "DejaVuSansCondensed");
    ASSERT_EQ(condensed.lines.size(), 1u);
    for (const TextRun& run : condensed.lines[0].runs) EXPECT_EQ(run.face, FontFace::Condensed) << run.text;
    // The same text at the same size must come out narrower, which shows that the widths are
    // measured in the chosen face and not just labelled with it.
    EXPECT_LT(condensed.width, usual.width);

    // Kana from the CJK face, the Latin letters beside them from DejaVu, one line.
    const TextLayout mixed = Layout("OKボタン", "DroidSansFallback");
    ASSERT_EQ(mixed.lines.size(), 1u);
    // A line is split into runs where the face changes: "OK" is run 0 and "ボタン" run 1. ASSERT
    // stops the test here, before the indexing below could go out of range.
    ASSERT_EQ(mixed.lines[0].runs.size(), 2u);
    EXPECT_EQ(mixed.lines[0].runs[0].face, FontFace::Primary);
    EXPECT_EQ(mixed.lines[0].runs[1].face, FontFace::Fallback);
}

TEST_F(FontChoiceTest, TheTextCacheKeepsFontsApart) {
    Runtime runtime;
    TextCache& cache = Renderer::Of(runtime).text();
    TextStyle style;
    style.fontSize = 40;
    // The two Get calls differ in style.font alone. If the cache key left the font out, the second
    // call would return the first block and the widths would be equal.
    const int usual = cache.Get("ЗАГРУЗКА...", style, 0, 0, 1.0f, false).blockWidth;
    style.font = "DejaVuSansCondensed";
    const int condensed = cache.Get("ЗАГРУЗКА...", style, 0, 0, 1.0f, false).blockWidth;
    EXPECT_GT(usual, 0);
    EXPECT_LT(condensed, usual) << "a block laid out in one font is served for another";
}

TEST(FontChoiceMissingTest, WithoutTheOptionalFaceTheSetIsUsableAndItsTextsDrawInDejaVu) {
    // Searches the usual places, just to skip the test where even the required fonts are missing.
    FontSet all;
    if (!all.ok()) GTEST_SKIP() << all.error();
    RequiredFontsOnly folder;
    ASSERT_FALSE(folder.dir.empty());
    // The folder list given here replaces the usual search, so an installed condensed face is not
    // found.
    FontSet fonts({folder.dir.string()});
    EXPECT_TRUE(fonts.ok()) << fonts.error();
    EXPECT_FALSE(fonts.Has(FontFace::Condensed));
    LogCapture log;
    EXPECT_EQ(fonts.FaceFor(U'Ж', "DejaVuSansCondensed"), FontFace::Primary);
    EXPECT_EQ(fonts.FaceFor(U'中', "DejaVuSansCondensed"), FontFace::Fallback);
    EXPECT_TRUE(fonts.HasGlyph(U'Ж', "DejaVuSansCondensed"));
    // Two FaceFor calls and one HasGlyph call named the missing face, yet one message is expected.
    // It names the file, the package to install and the face used instead.
    EXPECT_EQ(log.Count("Font not found: DejaVuSansCondensed.ttf (Debian package fonts-dejavu-extra); "
                        "DejaVuSansCondensed is drawn in DejaVuSans"),
              1);
    LayoutOptions o;
    o.font = "DejaVuSansCondensed";
    // Layout takes the same route as the lookups: a text in the missing font still gets a width,
    // not an empty block.
    const TextLayout l = LayoutText(fonts, ParseRichText("ИГРАТЬ", 24, Color::White(), false), o);
    EXPECT_GT(l.width, 0);
}
