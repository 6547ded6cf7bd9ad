#include "localization/LanguageFile.h"

#include "platform/core/Resources.h"

namespace vk {

std::unique_ptr<LanguageFile> LanguageFile::Parse(std::string_view text) {
    auto file = std::make_unique<LanguageFile>();
    file->table_ = IniTable::Parse(text);
    return file;
}

std::unique_ptr<LanguageFile> LanguageFile::Load(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    return Parse(text ? *text : std::string());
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
