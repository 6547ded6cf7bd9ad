#pragma once
// The parsed strings of one language: one section per string id, holding the string under the key
// "text". The syntax is exactly the level tables' (trimmed lines, "[name]" of three characters or
// more, first section and first key win, "key = value" split at the first "="), so it reads
// through the same IniTable. Read-only once parsed; reads take the table's lock.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/IniTable.h"

namespace vk {

class LanguageFile {
public:
    LanguageFile() = default;
    LanguageFile(const LanguageFile&) = delete;
    LanguageFile& operator=(const LanguageFile&) = delete;

    static std::unique_ptr<LanguageFile> Parse(std::string_view text);
    // The table at that resource path; an empty table when the resource does not exist.
    static std::unique_ptr<LanguageFile> Load(const std::string& resourcePath);

    std::string GetValue(const std::string& section, const std::string& key,
                         const std::string& fallback = "") const;
    bool HasSection(const std::string& section) const;
    // In the order they first appear.
    const std::vector<std::string>& SectionNames() const { return table_->SectionNames(); }

private:
    std::shared_ptr<const IniTable> table_ = std::make_shared<const IniTable>();
    mutable std::mutex lock_;
};

}  // namespace vk
