/*
 * Feeds small INI texts to a table parser and checks what can be read back from it. The first test
 * looks up one key per text, the second checks the list of sections, and the last two cover
 * numbers: first the bare text-to-integer conversion, then the same conversion behind a lookup
 * with a fallback. The cases together pin the file format, so a change to the parsing rules shows
 * up here as a named or quoted row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/data/IniTable.h"

using namespace vk;

namespace {
// One lookup in one text. An expected value of nullopt means the key must be absent, which differs
// from "", a key that is present with nothing after its sign.
struct Lookup {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};
}  // namespace

TEST(IniTable, ReadsSectionsAndKeysByTheTableRules) {
    const Lookup cases[] = {
        {"plain", "[A]\nk=v", "A", "k", "v"},
        {"blanks around the sign and the line", "  [A]  \n\t goldBullets = 2 \t", "A", "goldBullets", "2"},
        {"value after the first sign keeps further signs", "[A]\ntext = a = b ", "A", "text", "a = b"},
        {"empty value", "[A]\nk=", "A", "k", ""},
        {"first key wins", "[A]\nk=1\nk=2", "A", "k", "1"},
        {"repeated section ignored", "[A]\nk=1\n[A]\nk=2\nj=3", "A", "j", std::nullopt},
        {"repeated section keeps the first value", "[A]\nk=1\n[A]\nk=2", "A", "k", "1"},
        {"new section after a repeated one counts", "[A]\n[B]\n[A]\nx=1\n[C]\nk=3", "C", "k", "3"},
        {"lines under a repeated section do not leak", "[A]\n[B]\n[A]\nx=1\n[C]", "B", "x", std::nullopt},
        {"keys before the first section ignored", "k=1\n[A]", "A", "k", std::nullopt},
        {"comment lines ignored", "[A]\n; k=1\n# j=2\nk=3", "A", "k", "3"},
        {"comment with a sign is a key", "[A]\n;k=1", "A", ";k", "1"},
        {"sign first is not a key line", "[A]\n=v\n = w", "A", "", std::nullopt},
        {"names are case-sensitive", "[A]\nKey=1", "a", "Key", std::nullopt},
        {"keys are case-sensitive", "[A]\nKey=1", "A", "key", std::nullopt},
        {"[] is not a section", "[A]\n[]\nk=1", "A", "k", "1"},
        {"section name kept unchanged", "[ Level 1 ]\nk=1", " Level 1 ", "k", "1"},
        {"[x] is the shortest section", "[x]\nk=1", "x", "k", "1"},
        {"CRLF and CR line ends", "[A]\r\nk=1\rj=2\r\n", "A", "j", "2"},
        {"byte-order mark", "\xEF\xBB\xBF[A]\nk=1", "A", "k", "1"},
        {"half a header with a sign is a key", "[A]\n[B=1", "A", "[B", "1"},
    };
    for (const auto& c : cases) {
        IniTable t = IniTable::Parse(c.text);
        // The row's name is printed on failure, and EXPECT lets the remaining rows run.
        EXPECT_EQ(t.Get(c.section, c.key), c.expected) << c.name;
    }
}

TEST(IniTable, SectionsAreListedOnceInFileOrder) {
    // B appears twice but keeps its first position, and "[]" adds no section, which is why
    // HasSection("") is false below.
    IniTable t = IniTable::Parse("[B]\n[A]\n[B]\n[]\n[C]\n");
    EXPECT_EQ(t.SectionNames(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_TRUE(t.HasSection("A"));
    EXPECT_FALSE(t.HasSection(""));
    EXPECT_TRUE(IniTable::Parse("").SectionNames().empty());
}

TEST(IniTable, IntegersAllowSignSeparatorsAndExponent) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Commas are dropped before the exponent is applied, so "1,500e1" is 1500 times 10, or 15000.
    // A negative exponent is accepted when the result is whole: "100e-2" gives 1, while "25e-1"
    // would be 2.5 and is refused. Zero stays zero under a huge exponent, and the values just
    // outside the int range give nullopt instead of wrapping.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {" \t7 ", 7},
        {"+5", 5},
        {"-12", -12},
        {"-0", 0},
        {"007", 7},
        {"1,000", 1000},
        {"1,2,3", 123},  // separators are not checked for groups of three
        {"1,", 1},
        {"-1,000,000", -1000000},
        {"1e3", 1000},
        {"2E+2", 200},
        {"1,500e1", 15000},
        {"100e-2", 1},
        {"0e99999", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1e10", std::nullopt},
        {"25e-1", std::nullopt},  // not whole
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {",1", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e3", std::nullopt},
        {"1 000", std::nullopt},
        {"- 1", std::nullopt},
        {"1-", std::nullopt},
        {"0x10", std::nullopt},
        {"two", std::nullopt},
        {"1,0e1,0", std::nullopt},
    };
    // The text is quoted in the message so that blanks and the empty string stay visible.
    for (const auto& c : cases) EXPECT_EQ(IniTable::ParseInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(IniTable, GetIntFallsBackWhenAbsentOrUnreadable) {
    // Three kinds of value in one section: a readable number, a word, and a key with nothing after
    // the sign.
    IniTable t = IniTable::Parse("[A]\nn = 1,2e1\nbad = x\nempty =");
    // "1,2e1" reads as 12 times 10.
    EXPECT_EQ(t.GetInt("A", "n", -1), 120);
    EXPECT_EQ(t.GetInt("A", "bad", -1), -1);
    EXPECT_EQ(t.GetInt("A", "empty", 9), 9);
    EXPECT_EQ(t.GetInt("A", "missing", 4), 4);
    // A missing section falls back just as a missing key does.
    EXPECT_EQ(t.GetInt("B", "n", 5), 5);
    EXPECT_EQ(t.GetString("A", "missing", "d"), "d");
}
