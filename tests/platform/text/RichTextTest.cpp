/*
 * Checks how ParseRichText cuts a marked-up string into spans of one size, colour and weight. A
 * table pairs each input with its full list of spans, so wrong order, a lost character or a
 * needless split fails as well as a wrong look.
 */
#include <gtest/gtest.h>

#include "platform/text/RichText.h"

using namespace vk;

namespace {
const Color kBase{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
// The defaults equal the base look passed to the parser in the table, so a case spells out just
// what its tags change.
TextSpan Span(const char* text, float size = 20, Color color = kBase, bool bold = false) {
    return {text, size, color, bold};
}
}  // namespace

TEST(RichText, SplitsTheSupportedTagsAndKeepsEverythingElseAsWritten) {
    struct Case {
        const char* text;
        std::vector<TextSpan> spans;
    };
    // The hex alpha byte 80 is 128 in decimal, giving 128 / 255, about 0.502 and not 0.5.
    const Color halfGreen{0, 1, 0, 128 / 255.0f};
    // In the case with crossed tags, </b> arrives while size is the innermost open tag, so it
    // stays as text; </size> then closes the size, and the bold runs to the end.
    for (const Case& c : std::vector<Case>{
             {"plain", {Span("plain")}},
             {"a <size=40>big</size> b", {Span("a "), Span("big", 40), Span(" b")}},
             {"<color=#FF0000>red</color>", {Span("red", 20, kRed)}},
             {"<color=#ff0000>red</color>", {Span("red", 20, kRed)}},
             {"<color=#00FF0080>x</color>", {Span("x", 20, halfGreen)}},
             {"<b>bold</b>", {Span("bold", 20, kBase, true)}},
             // Nesting: the inner tag inherits the outer look.
             {"<size=30><color=#FF0000>a</color>b</size>", {Span("a", 30, kRed), Span("b", 30)}},
             // Tags that are malformed or unknown stay in the text.
             {"<size=big>x</size>", {Span("<size=big>x</size>")}},
             {"<size=0>x", {Span("<size=0>x")}},
             {"<color=red>x</color>", {Span("<color=red>x</color>")}},
             {"<color=#12345>x", {Span("<color=#12345>x")}},
             {"<i>x</i>", {Span("<i>x</i>")}},
             {"a < b > c", {Span("a < b > c")}},
             {"unclosed <b", {Span("unclosed <b")}},
             // A closing tag without its opening one, or across another tag, is text.
             {"x</size>", {Span("x</size>")}},
             {"<b><size=30>a</b>b</size>", {Span("a</b>b", 30, kBase, true)}},
             // A tag left open runs to the end.
             {"<size=30>a", {Span("a", 30)}},
             {"", {}},
         }) {
        EXPECT_EQ(ParseRichText(c.text, 20, kBase, false), c.spans) << c.text;
    }
}

// The fifth argument switches tag parsing off. In the second check the size tag changes the size
// alone, so red and bold carry into it.
TEST(RichText, OffTakesTagsLiterallyAndBaseBoldCarries) {
    EXPECT_EQ(ParseRichText("<b>x</b>", 20, kBase, false, false), std::vector<TextSpan>{Span("<b>x</b>")});
    EXPECT_EQ(ParseRichText("a<size=10>b</size>", 20, kRed, true),
              (std::vector<TextSpan>{Span("a", 20, kRed, true), Span("b", 10, kRed, true)}));
}
