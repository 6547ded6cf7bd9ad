#include "localization/LanguageFile.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace vk {

std::unique_ptr<LanguageFile> LanguageFile::Parse(std::string_view text) {
    auto file = std::make_unique<LanguageFile>();
    file->table_ = std::make_shared<const IniTable>(IniTable::Parse(text));
    return file;
}

// The file is read and parsed once per process (every solver playthrough starts a fresh runtime
// that loads it again); every load shares that one read-only table.
std::unique_ptr<LanguageFile> LanguageFile::Load(const std::string& resourcePath) {
    ContentLoad content;  // around the cache too: what the first reading logged is logged again
    auto table = AssetCache::Get<IniTable>("language-table", resourcePath, [&] {
        auto text = Resources::LoadText(resourcePath);
        if (!text) {
            Log::Error("The language table " + resourcePath + " is missing: its texts are empty");
            return std::make_shared<const IniTable>();
        }
        auto read = std::make_shared<const IniTable>(IniTable::Parse(*text));
        const std::string name = Resources::Resolve(resourcePath).value_or(resourcePath);
        read->LogStrayLines(name);
        if (read->SectionNames().empty()) Log::Error(name + ": holds no strings: its texts are empty");
        // A string id whose text line was lost or mistyped shows nothing: say so once per file.
        std::string first;
        int textless = 0;
        for (const std::string& section : read->SectionNames())
            if (!read->HasKey(section, "text") && textless++ == 0)
                first = name + ":" + std::to_string(read->LineOf(section)) + ": [" + section + "]";
        if (textless > 0)
            Log::Error(
                first + " has no text line" +
                (textless > 1 ? " (and " + std::to_string(textless - 1) + " more sections like it)" : ""));
        return read;
    });
    auto file = std::make_unique<LanguageFile>();
    file->table_ = std::move(table);
    return file;
}

std::string LanguageFile::GetValue(const std::string& section, const std::string& key,
                                   const std::string& fallback) const {
    std::lock_guard<std::mutex> guard(lock_);
    return table_->GetString(section, key, fallback);
}

bool LanguageFile::HasSection(const std::string& section) const {
    std::lock_guard<std::mutex> guard(lock_);
    return table_->HasSection(section);
}

}  // namespace vk
