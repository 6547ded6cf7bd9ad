/*
 * Pins down the text format of the language tables, one small input per rule. Each row of kRules
 * is parsed by itself and asked for one value, and its rule text is traced so that a failure names
 * the broken rule. A further test checks the list of section names.
 */
#include <gtest/gtest.h>

#include "localization/LanguageFile.h"

using namespace vk;

namespace {

struct RuleCase {
    const char* rule;
    const char* text;
    const char* section;
    const char* key;
    // Null and "" are different expectations: "text=" gives an existing empty value, while a key
    // that was dropped or never read gives none.
    const char* expected;  // null: no such value
};

// The repeat rules work together: in "[s] [t] [s] x = 1 [u] text = u" the second [s] makes the
// parser skip x, and [u] makes it read again. By contrast [] changes nothing, so the lines after
// it still belong to the section already open.
const RuleCase kRules[] = {
    {"value keeps later equals signs, trimmed", "[s]\ntext = a = b \n", "s", "text", "a = b"},
    {"nothing after the sign is an empty value", "[s]\ntext=\n", "s", "text", ""},
    {"first section of a name wins", "[s]\ntext = first\n[s]\ntext = second\nother = 1\n", "s", "text",
     "first"},
    {"lines under a repeated section are dropped", "[s]\ntext = first\n[s]\nother = 1\n", "s", "other",
     nullptr},
    {"a new section after a repeat is read again", "[s]\n[t]\n[s]\nx = 1\n[u]\ntext = u\n", "u", "text", "u"},
    {"first key wins", "[s]\ntext = one\ntext = two\n", "s", "text", "one"},
    {"[] opens nothing: its lines stay in the open section", "[s]\ntext = s\n[]\nother = 2\n", "s", "other",
     "2"},
    {"[] is no section of its own", "[]\ntext = x\n", "", "text", nullptr},
    {"[x] is the shortest section", "[x]\ntext = x\n", "x", "text", "x"},
    {"section names are kept as written", "[ spaced id ]\ntext = v\n", " spaced id ", "text", "v"},
    {"lines are trimmed before they are looked at", "  \t[s]  \n   text   =   v  \n", "s", "text", "v"},
    {"key lines before the first section are ignored", "text = early\n[s]\n", "s", "text", nullptr},
    {"a leading sign is no key line", "[s]\n= v\n", "s", "", nullptr},
    {"comment lines are ignored", "[s]\n; note\n# note\n// note\ntext = v\n", "s", "text", "v"},
    {"names and keys are case-sensitive", "[S]\nText = v\n", "s", "text", nullptr},
    {"keys are case-sensitive within a section", "[S]\nText = v\n", "S", "text", nullptr},
    {"CRLF and lone CR end lines", "[a]\r\ntext = 1\r[b]\rtext = 2\r\n", "b", "text", "2"},
    {"a byte-order mark does not hide the first section", "\xEF\xBB\xBF[s]\ntext = v\n", "s", "text", "v"},
    {"markers are kept for the look-ups to turn", "[s]\ntext = Hello#World^!\n", "s", "text",
     "Hello#World^!"},
    {"UTF-8 text passes through", "[s]\ntext = Język polski — 日本語\n", "s", "text",
     "Język polski — 日本語"},
};

}  // namespace

TEST(LanguageFileTest, ReadsTheTableRules) {
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(c.rule);
        auto file = LanguageFile::Parse(c.text);
        // Handed in as the fallback value, so it comes back just when the key is absent. No row
        // may use this text as a real value.
        const std::string missing = "<missing>";
        std::string got = file->GetValue(c.section, c.key, missing);
        EXPECT_EQ(got, c.expected ? c.expected : missing);
    }
}

TEST(LanguageFileTest, ListsSectionsOnceInFirstOrder) {
    auto file = LanguageFile::Parse("[b]\n[a]\n[b]\n[]\n[c]\n");
    // The order is that of first appearance, not alphabetical: b, a, then c. The second [b] and
    // the [] add no entry.
    EXPECT_EQ(file->SectionNames(), (std::vector<std::string>{"b", "a", "c"}));
}
