/*
 * Reads sectioned text into maps in a single pass and answers lookups from them. Parse cuts the
 * text into views, trims each line and sorts it into header, key line or stray, recording line
 * numbers as it goes. The lookups build on Get, so an absent section and an absent key look the
 * same to them. The views point into the caller's text, but what the table keeps is copied into
 * strings.
 */
#include "platform/data/IniTable.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"

namespace vk {
namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsWhite(s[b])) ++b;
    while (e > b && IsWhite(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Splits on "\n", "\r\n" and a lone "\r", as text readers do.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the second half of "\r\n", which would otherwise count as an extra empty line
        // and shift the later line numbers.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A final line break adds no empty line: "a\n" gives one line, "a\n\n" two.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// A line as a message may quote it: at most 40 bytes, cut at a character's start, with control
// bytes and bytes that are no UTF-8 (binary damage) shown as "?".
std::string Shown(std::string_view line) {
    std::string shown;
    for (size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        // The length of the character by its lead byte, or 0 when the byte cannot start one; the
        // loop below also sets 0 when a continuation byte is missing or wrong.
        size_t n = c < 0x80             ? 1
                   : (c & 0xE0) == 0xC0 ? 2
                   : (c & 0xF0) == 0xE0 ? 3
                   : (c & 0xF8) == 0xF0 ? 4
                                        : 0;
        for (size_t k = 1; n && k < n; ++k)
            if (i + k >= line.size() || (static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) n = 0;
        // A bad byte counts as one because it is shown as a single "?". With 39 bytes taken, a
        // two-byte character would make 41 and is dropped whole.
        if (shown.size() + std::max<size_t>(n, 1) > 40) break;
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F))) {
            shown += '?';
            ++i;
        } else {
            shown.append(line.substr(i, n));
            i += n;
        }
    }
    return shown;
}

}  // namespace

IniTable IniTable::Parse(std::string_view text) {
    // Left in place, the mark would stand before the first "[" and keep that header from being
    // recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte-order mark
    IniTable table;
    Keys* current = nullptr;  // null before the first section and inside a repeated one
    std::string currentName;
    int number = 0;
    auto stray = [&](std::string_view line) {
        if (line.empty() || line.front() == ';' || line.front() == '#') return;
        // Every stray line is counted, but only the first one is kept for the message.
        if (table.stray_.count++ > 0) return;
        table.stray_.first = number;
        table.stray_.firstText = Shown(line);
    };
    for (std::string_view raw : Lines(text)) {
        ++number;
        std::string_view line = Trim(raw);
        if (line.size() >= 3 && line.front() == '[' && line.back() == ']') {
            std::string name(line.substr(1, line.size() - 2));
            auto [it, added] = table.sections_.try_emplace(name);
            // The pointer stays valid while more sections are added, as an unordered_map does not
            // move its elements on a rehash. A repeated name sets it to null, which drops the key
            // lines that follow.
            current = added ? &it->second : nullptr;
            if (added) {
                table.lines_.try_emplace(name, number);
                currentName = name;
                table.order_.push_back(std::move(name));
            }
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            stray(line);
            continue;
        }
        if (!current) continue;
        std::string key(Trim(line.substr(0, eq)));
        if (key.empty()) continue;
        // A line number is stored only when the key is new, so it belongs to the value that won.
        // Names cannot contain a line break after the split, so joining with "\n" cannot make two
        // pairs collide.
        if (current->try_emplace(key, std::string(Trim(line.substr(eq + 1)))).second)
            table.lines_.try_emplace(currentName + '\n' + key, number);
    }
    return table;
}

bool IniTable::HasSection(const std::string& section) const {
    return sections_.count(section) != 0;
}

bool IniTable::HasKey(const std::string& section, const std::string& key) const {
    return Get(section, key).has_value();
}

std::optional<std::string> IniTable::Get(const std::string& section, const std::string& key) const {
    auto s = sections_.find(section);
    if (s == sections_.end()) return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

std::string IniTable::GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
    return Get(section, key).value_or(fallback);
}

int IniTable::LineOf(const std::string& section, const std::string& key) const {
    auto it = lines_.find(key.empty() ? section : section + '\n' + key);
    return it == lines_.end() ? 0 : it->second;
}

void IniTable::LogStrayLines(const std::string& file) const {
    if (stray_.count == 0) return;
    std::string text = file + ":" + std::to_string(stray_.first) + ": '" + stray_.firstText +
                       "' is neither a [section], a key = value line nor a comment; ignored";
    if (stray_.count > 1) text += " (and " + std::to_string(stray_.count - 1) + " more lines like it)";
    Log::Error(text);
}

int IniTable::GetInt(const std::string& section, const std::string& key, int fallback) const {
    auto value = Get(section, key);
    if (!value) return fallback;
    return ParseInteger(*value).value_or(fallback);
}

// Works on decimal digits and an exponent rather than a floating-point number, so nothing is
// rounded. For "1,200e-2" the digits are 1200 and the exponent -2; moving the two end zeros gives
// 12 and 0, and the result is 12.
std::optional<int> IniTable::ParseInteger(std::string_view text) {
    text = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Significant digits (leading zeros dropped); separators only after a first digit.
    std::string digits;
    bool sawDigit = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            sawDigit = true;
            // Leading zeros are not stored, so they do not count towards the length limit below;
            // sawDigit still tells "0" from a text without digits.
            if (!digits.empty() || c != '0') digits.push_back(c);
        } else if (c == ',' && sawDigit) {
            continue;
        } else {
            break;
        }
    }
    if (!sawDigit) return std::nullopt;

    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
        // An "e" needs at least one digit after it, so "1e" and "1e+" are rejected.
        if (j >= text.size() || !IsDigit(text[j])) return std::nullopt;
        for (; j < text.size() && IsDigit(text[j]); ++j)
            if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');  // saturates
        if (expNegative) exponent = -exponent;
        i = j;
    }
    if (i != text.size()) return std::nullopt;

    // End zeros become part of the exponent, so a negative one left after this means a fraction:
    // "25E-1" stays at -1, while "20e-1" becomes 2 with 0.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    // Zero is returned before the exponent is checked, so "0e-5" and "0e99999" both read as 0.
    if (digits.empty()) return 0;
    // The value is digits × 10^exponent; it must be whole and fit.
    if (exponent < 0) return std::nullopt;
    long long places = static_cast<long long>(digits.size()) + exponent;
    // The largest int has ten digits. This bound keeps the multiplications below 10^10, well
    // inside 64 bits, and also limits the loop over the exponent.
    if (places > 10) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : digits) magnitude = magnitude * 10 + (c - '0');
    for (long long k = 0; k < exponent; ++k) magnitude *= 10;
    // The sign is applied in 64 bits, so -2147483648 passes although its positive counterpart does
    // not fit an int.
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace vk
