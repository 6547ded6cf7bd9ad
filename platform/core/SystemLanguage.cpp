/*
 * Converts between language values and their names through one table, in which a value's number is
 * its position. The device's language takes the same path: its name is looked up and turned into a
 * value.
 */
#include "platform/core/SystemLanguage.h"

#include "platform/core/Device.h"

namespace vk {
namespace {
// The order must match the numbers of the enum, because both directions cast between index and
// value. An entry inserted in the middle would shift the names of all those after it.
const char* const kNames[] = {"Afrikaans",
                              "Arabic",
                              "Basque",
                              "Belarusian",
                              "Bulgarian",
                              "Catalan",
                              "Chinese",
                              "Czech",
                              "Danish",
                              "Dutch",
                              "English",
                              "Estonian",
                              "Faroese",
                              "Finnish",
                              "French",
                              "German",
                              "Greek",
                              "Hebrew",
                              "Hungarian",
                              "Icelandic",
                              "Indonesian",
                              "Italian",
                              "Japanese",
                              "Korean",
                              "Latvian",
                              "Lithuanian",
                              "Norwegian",
                              "Polish",
                              "Portuguese",
                              "Romanian",
                              "Russian",
                              "SerboCroatian",
                              "Slovak",
                              "Slovenian",
                              "Spanish",
                              "Swedish",
                              "Thai",
                              "Turkish",
                              "Ukrainian",
                              "Vietnamese",
                              "ChineseSimplified",
                              "ChineseTraditional",
                              "Unknown"};
}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    int i = static_cast<int>(language);
    // The table holds 43 names, at 0 to 42; the range check keeps a value cast from a stray number
    // from reading past it. This bound and the one in the loop below must change with the table.
    return i >= 0 && i <= 42 ? kNames[i] : "Unknown";
}

SystemLanguage SystemLanguageFromName(const std::string& name) {
    // The match is exact and case-sensitive: "French" stops at index 14, while "french" runs
    // through the table and ends as Unknown.
    for (int i = 0; i <= 42; ++i)
        if (name == kNames[i]) return static_cast<SystemLanguage>(i);
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() {
    return SystemLanguageFromName(Device::SystemLanguage());
}

}  // namespace vk
