#include "localization/LanguageFile.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Resources.h"

namespace vk {

std::unique_ptr<LanguageFile> LanguageFile::Parse(std::string_view text) {
    auto file = std::make_unique<LanguageFile>();
    file->table_ = IniTable::Parse(text);
    return file;
}

// The file is read and parsed once per process (every solver playthrough starts a fresh runtime
// that loads it again); each load gets its own copy of the table.
std::unique_ptr<LanguageFile> LanguageFile::Load(const std::string& resourcePath) {
    auto table = AssetCache::Get<IniTable>("language-table", resourcePath, [&] {
        auto text = Resources::LoadText(resourcePath);
        return std::make_shared<const IniTable>(IniTable::Parse(text ? *text : std::string()));
    });
    auto file = std::make_unique<LanguageFile>();
    file->table_ = *table;
    return file;
}

std::string LanguageFile::GetValue(const std::string& section, const std::string& key,
                                   const std::string& fallback) const {
    std::lock_guard<std::mutex> guard(lock_);
    return table_.GetString(section, key, fallback);
}

bool LanguageFile::HasSection(const std::string& section) const {
    std::lock_guard<std::mutex> guard(lock_);
    return table_.HasSection(section);
}

}  // namespace vk
