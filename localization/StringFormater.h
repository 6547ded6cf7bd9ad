#pragma once
// Number and duration texts shared by the reward and loot-box screens. The unit letters ("s",
// "min", "h ", "K") are the same in every language, and nothing depends on the device's locale.
#include <string>

namespace vk {

struct StringFormater {
    // 1234567 -> "1 234 567"; negatives keep a leading "-".
    static std::string NumberThousandSpaces(int number);
    // Rounded to a whole number first, then grouped the same way.
    static std::string NumberThousandSpaces(float number);
    // Below 1000 the plain number; from 1000 on thousands with up to seven significant digits:
    // 1000 -> "1K", 1500 -> "1.5K", 12345 -> "12.345K".
    static std::string FormatAmountWithShortcuts(int amount);
    // 45 -> "45s", 119 -> "1min", 3700 -> "1h 1min".
    static std::string FormatSeconds(int t);
    // 65 -> "1:05", 3725 -> "1:02:05".
    static std::string FormatSecondsToCompleteTime(int t);
    // The digits of the text without leading zeros: "a-007b1" -> "71", "000" -> "".
    static std::string FormatStringToId(const std::string& text);
    static std::string RemoveNonDigitCharacters(const std::string& text);
    static std::string RemoveZerosFromBegining(const std::string& text);
};

}  // namespace vk
