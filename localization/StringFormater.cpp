/*
 * Stateless helpers that turn numbers and durations into display text, and reduce a text to the
 * digits of an id.
 */
#include "localization/StringFormater.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vk {
namespace {

// Inserts a space between groups of three in the digit run after an optional sign.
std::string GroupThousands(std::string text) {
    size_t begin = (!text.empty() && text[0] == '-') ? 1 : 0;
    size_t end = begin;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // Works from the right, so an insertion does not shift the positions still to come: "1234567"
    // becomes "1234 567", then "1 234 567". "100" gets no space.
    for (size_t at = end; at > begin + 3; at -= 3) text.insert(at - 3, 1, ' ');
    return text;
}

// Pads 0 to 9 only: 4 gives "04", 12 stays "12".
std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return value >= 0 && value < 10 ? "0" + text : text;
}

}  // namespace

std::string StringFormater::NumberThousandSpaces(int number) {
    return GroupThousands(std::to_string(number));
}

std::string StringFormater::NumberThousandSpaces(float number) {
    // Halves round away from zero, so 2.5 gives "3".
    float rounded = std::round(number);
    if (rounded == 0.0f) return "0";  // no "-0" for small negatives
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    return GroupThousands(std::string(buffer, result.ptr));
}

std::string StringFormater::FormatAmountWithShortcuts(int amount) {
    if (amount < 1000) return std::to_string(amount);
    float thousands = static_cast<float>(amount) / 1000.0f;
    // to_chars ignores the locale, so the decimal point is "." on every device.
    char buffer[64];
    // 1500 gives "1.5K" and 1000 gives "1K". Seven significant digits are enough to keep any int
    // amount out of exponent notation.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, thousands, std::chars_format::general, 7);
    return std::string(buffer, result.ptr) + "K";
}

// Each step drops the smaller units: 59 gives "59s", 3599 gives "59min" and 7384 gives "2h 3min".
std::string StringFormater::FormatSeconds(int t) {
    if (t < 60) return std::to_string(t) + "s";
    if (t < 3600) return std::to_string(t / 60) + "min";
    return std::to_string(t / 3600) + "h " + std::to_string(t % 3600 / 60) + "min";
}

std::string StringFormater::FormatSecondsToCompleteTime(int t) {
    int h = t / 3600;
    int m = t % 3600 / 60;
    // The clamp shows a small negative time such as -5 as "0:00". For 7384 the parts are 2, 3 and
    // 4, giving "2:03:04"; 65 gives "1:05".
    int s = std::max(0, t - h * 3600 - m * 60);
    if (h == 0) return std::to_string(m) + ":" + TwoDigits(s);
    return std::to_string(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

// Digits are filtered first so that zeros behind other characters become leading ones: "Level 007"
// gives "007", then "7".
std::string StringFormater::FormatStringToId(const std::string& text) {
    return RemoveZerosFromBegining(RemoveNonDigitCharacters(text));
}

std::string StringFormater::RemoveNonDigitCharacters(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c);
    return digits;
}

std::string StringFormater::RemoveZerosFromBegining(const std::string& text) {
    size_t first = text.find_first_not_of('0');
    // A text of zeros alone, or an empty one, gives an empty string, not "0".
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace vk
