#include "localization/LanguageFile.h"

#include "platform/core/Resources.h"

namespace vk {

LanguageFile LanguageFile::Parse(std::string_view text) {
    LanguageFile file;
    file.table_ = IniTable::Parse(text);
    return file;
}

std::unique_ptr<LanguageFile> LanguageFile::Load(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    return std::make_unique<LanguageFile>(Parse(text ? *text : std::string()));
}

std::string LanguageFile::GetValue(const std::string& section, const std::string& key,
                                   const std::string& fallback) const {
    return table_.GetString(section, key, fallback);
}

}  // namespace vk
