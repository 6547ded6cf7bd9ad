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

    // Where a section's header, or a key's line, stands (1 = the first line); 0 when absent. For
    // messages that name the line of a file.
    int LineOf(const std::string& section, const std::string& key = "") const;
    // Lines that are neither blank, nor a comment (";" or "#" first), nor a section header, nor a key
    // line: ignored like comments, but in a hand-kept table a sign of a slip or of damage.
    struct StrayLines {
        int first = 0;  // line number of the first; 0 when there is none
        int count = 0;
        std::string firstText;  // trimmed, at most 40 bytes
    };
    const StrayLines& strayLines() const { return stray_; }
    // One error naming `file`, the first stray line and how many more there are; nothing without any.
    void LogStrayLines(const std::string& file) const;

    // Culture-independent integer: optional surrounding white space, an optional leading sign,
    // "," group separators after the first digit, and an exponent ("1e3", "25E-1" is not whole).
    // Nothing when the text is not a whole number that fits in an int.
    static std::optional<int> ParseInteger(std::string_view text);

private:
    using Keys = std::unordered_map<std::string, std::string>;
    std::unordered_map<std::string, Keys> sections_;
    std::vector<std::string> order_;
    std::unordered_map<std::string, int> lines_;  // "section" and "section\nkey"
    StrayLines stray_;
};

}  // namespace vk
