#pragma once
// A sectioned key/value text table:
//
//   [Section]
//   key = value
//
// Lines are trimmed first. "[name]" (three characters or more) opens a section; a line with "=" after
// its first character is a key line (key before the first "=", value after it, both trimmed). All
// other lines, and key lines before the first section, are ignored. A section name seen a second
// time is ignored together with its lines, up to the next new section; within a section the first
// occurrence of a key wins. Names and keys are case-sensitive.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vk {

class IniTable {
public:
    IniTable() = default;
    static IniTable Parse(std::string_view text);

    bool HasSection(const std::string& section) const;
    bool HasKey(const std::string& section, const std::string& key) const;
    // The value as written, or nothing when the section or key is absent.
    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& fallback = "") const;
    // The value read as an integer (ParseInteger), or the fallback when absent or unreadable.
    int GetInt(const std::string& section, const std::string& key, int fallback) const;

    // Section names in the order they first appear.
    const std::vector<std::string>& SectionNames() const { return order_; }

    // Culture-independent integer: optional surrounding white space, an optional leading sign,
    // "," group separators after the first digit, and an exponent ("1e3", "25E-1" is not whole).
    // Nothing when the text is not a whole number that fits in an int.
    static std::optional<int> ParseInteger(std::string_view text);

private:
    using Keys = std::unordered_map<std::string, std::string>;
    std::unordered_map<std::string, Keys> sections_;
    std::vector<std::string> order_;
};

}  // namespace vk
