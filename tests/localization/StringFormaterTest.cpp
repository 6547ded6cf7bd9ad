/*
 * Checks the text that StringFormater produces for numbers, amounts, durations and digit strings.
 * One table pairs a deferred call with its exact expected text, and the first test walks that
 * table, so covering another input takes just one more row. The second test repeats a few number
 * calls while the process-wide C++ locale has a different decimal point and thousands separator.
 * That locale is shared state, so the test puts the former one back before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <locale>

#include "localization/StringFormater.h"

using namespace vk;

namespace {

// One row of the table. The call is stored as a function and not as its result, so it runs inside
// the test body, where a failure is reported under the row's own trace.
struct Case {
    // Only labels the failure message; the function under test is whatever the lambda calls, so
    // the two must be kept in step by hand.
    const char* operation;
    std::function<std::string()> call;
    const char* expected;
};

using F = StringFormater;

// Builds the rows on the first call and hands out the same vector by reference afterwards.
const std::vector<Case>& Cases() {
    // The rows sit on the edges where the output changes shape. Rounding: 1234.6 gives "1 235",
    // and -0.3 gives "0" with no minus sign. Amounts: 999 stays plain, 1000 becomes "1K", 12345678
    // is cut to seven significant digits as "12345.68K", and -5000 is not shortened. Durations:
    // 119 seconds drop the odd 59 and give "1min", while 90061 seconds give "25h 1min" because
    // hours do not roll over into days. Ids: "a-007b1" is reduced to "0071" and then to "71", and
    // "000" leaves nothing.
    static const std::vector<Case> cases = {
        {"NumberThousandSpaces(int)", [] { return F::NumberThousandSpaces(1234567); }, "1 234 567"},
        {"NumberThousandSpaces(int)", [] { return F::NumberThousandSpaces(999); }, "999"},
        {"NumberThousandSpaces(int)", [] { return F::NumberThousandSpaces(1000); }, "1 000"},
        {"NumberThousandSpaces(int)", [] { return F::NumberThousandSpaces(0); }, "0"},
        {"NumberThousandSpaces(int)", [] { return F::NumberThousandSpaces(-1234); }, "-1 234"},
        {"NumberThousandSpaces(int)", [] { return F::NumberThousandSpaces(-123456); }, "-123 456"},
        {"NumberThousandSpaces(int)", [] { return F::NumberThousandSpaces(-2147483647 - 1); },
         "-2 147 483 648"},
        {"NumberThousandSpaces(float)", [] { return F::NumberThousandSpaces(1234567.0f); }, "1 234 567"},
        {"NumberThousandSpaces(float)", [] { return F::NumberThousandSpaces(1234.4f); }, "1 234"},
        {"NumberThousandSpaces(float)", [] { return F::NumberThousandSpaces(1234.6f); }, "1 235"},
        {"NumberThousandSpaces(float)", [] { return F::NumberThousandSpaces(-98765.7f); }, "-98 766"},
        {"NumberThousandSpaces(float)", [] { return F::NumberThousandSpaces(-0.3f); }, "0"},
        {"NumberThousandSpaces(float)", [] { return F::NumberThousandSpaces(3e9f); }, "3 000 000 000"},
        {"FormatAmountWithShortcuts", [] { return F::FormatAmountWithShortcuts(999); }, "999"},
        {"FormatAmountWithShortcuts", [] { return F::FormatAmountWithShortcuts(1000); }, "1K"},
        {"FormatAmountWithShortcuts", [] { return F::FormatAmountWithShortcuts(1500); }, "1.5K"},
        {"FormatAmountWithShortcuts", [] { return F::FormatAmountWithShortcuts(2500); }, "2.5K"},
        {"FormatAmountWithShortcuts", [] { return F::FormatAmountWithShortcuts(12345); }, "12.345K"},
        {"FormatAmountWithShortcuts", [] { return F::FormatAmountWithShortcuts(1234567); }, "1234.567K"},
        {"FormatAmountWithShortcuts", [] { return F::FormatAmountWithShortcuts(12345678); }, "12345.68K"},
        {"FormatAmountWithShortcuts", [] { return F::FormatAmountWithShortcuts(-5000); }, "-5000"},
        {"FormatSeconds", [] { return F::FormatSeconds(0); }, "0s"},
        {"FormatSeconds", [] { return F::FormatSeconds(45); }, "45s"},
        {"FormatSeconds", [] { return F::FormatSeconds(59); }, "59s"},
        {"FormatSeconds", [] { return F::FormatSeconds(60); }, "1min"},
        {"FormatSeconds", [] { return F::FormatSeconds(119); }, "1min"},
        {"FormatSeconds", [] { return F::FormatSeconds(3599); }, "59min"},
        {"FormatSeconds", [] { return F::FormatSeconds(3600); }, "1h 0min"},
        {"FormatSeconds", [] { return F::FormatSeconds(3700); }, "1h 1min"},
        {"FormatSeconds", [] { return F::FormatSeconds(7200); }, "2h 0min"},
        {"FormatSeconds", [] { return F::FormatSeconds(90061); }, "25h 1min"},
        {"FormatSecondsToCompleteTime", [] { return F::FormatSecondsToCompleteTime(0); }, "0:00"},
        {"FormatSecondsToCompleteTime", [] { return F::FormatSecondsToCompleteTime(65); }, "1:05"},
        {"FormatSecondsToCompleteTime", [] { return F::FormatSecondsToCompleteTime(600); }, "10:00"},
        {"FormatSecondsToCompleteTime", [] { return F::FormatSecondsToCompleteTime(3599); }, "59:59"},
        {"FormatSecondsToCompleteTime", [] { return F::FormatSecondsToCompleteTime(3600); }, "1:00:00"},
        {"FormatSecondsToCompleteTime", [] { return F::FormatSecondsToCompleteTime(3725); }, "1:02:05"},
        {"FormatSecondsToCompleteTime", [] { return F::FormatSecondsToCompleteTime(45296); }, "12:34:56"},
        {"FormatStringToId", [] { return F::FormatStringToId("a-007b1"); }, "71"},
        {"FormatStringToId", [] { return F::FormatStringToId("000"); }, ""},
        {"FormatStringToId", [] { return F::FormatStringToId("id 1020"); }, "1020"},
        {"RemoveNonDigitCharacters", [] { return F::RemoveNonDigitCharacters("a-007b1"); }, "0071"},
        {"RemoveNonDigitCharacters", [] { return F::RemoveNonDigitCharacters("x ½ y"); }, ""},
        {"RemoveZerosFromBegining", [] { return F::RemoveZerosFromBegining("0071"); }, "71"},
        {"RemoveZerosFromBegining", [] { return F::RemoveZerosFromBegining("a007"); }, "a007"},
        {"RemoveZerosFromBegining", [] { return F::RemoveZerosFromBegining("100"); }, "100"},
    };
    return cases;
}

// A device whose numbers use "," for the decimal point and "." between thousands.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit '3': groups of three digits. Without a grouping
    // the separator above would not appear, because the default is no grouping.
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(StringFormaterTest, FormatsEveryCase) {
    for (const Case& c : Cases()) {
        // Rows share one test body, so the trace is what tells which of them failed.
        SCOPED_TRACE(std::string(c.operation) + " -> " + c.expected);
        // The call returns a std::string, so this compares contents and not pointers. EXPECT lets
        // the remaining rows run after a mismatch.
        EXPECT_EQ(c.call(), c.expected);
    }
}

// Text formatted with the device's conventions would turn 2500 into "2,5K" and put dots between
// the thousands of 1234567.
TEST(StringFormaterTest, DeviceNumberFormatDoesNotLeakIn) {
    // The new locale owns the facet and deletes it, so the bare new needs no matching delete. The
    // call returns the locale that was in force, which is kept for the restore.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(StringFormater::FormatAmountWithShortcuts(2500), "2.5K");
    EXPECT_EQ(StringFormater::FormatAmountWithShortcuts(1000), "1K");
    EXPECT_EQ(StringFormater::NumberThousandSpaces(1234567), "1 234 567");
    EXPECT_EQ(StringFormater::NumberThousandSpaces(1234567.0f), "1 234 567");
    // Later tests in the same process would otherwise format under the comma locale. The checks
    // above are EXPECTs, so a failed one still reaches this line.
    std::locale::global(previous);
}
