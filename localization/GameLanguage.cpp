/*
 * Holds the fixed list of supported languages and folds whatever the device reports onto it,
 * keeping the last result per thread.
 */
#include "localization/GameLanguage.h"

#include <algorithm>

namespace vk {

const std::vector<SystemLanguage>& GameLanguage::availableLanguages() {
    // Built on first use and shared from then on, so the returned reference stays valid.
    static const std::vector<SystemLanguage> kLanguages = {
        SystemLanguage::English,    SystemLanguage::Chinese, SystemLanguage::German,
        SystemLanguage::Portuguese, SystemLanguage::Spanish, SystemLanguage::Japanese,
        SystemLanguage::Russian,    SystemLanguage::Polish,  SystemLanguage::French};
    return kLanguages;
}

bool GameLanguage::IsAvailable(SystemLanguage language) {
    const auto& all = availableLanguages();
    return std::find(all.begin(), all.end(), language) != all.end();
}

SystemLanguage GameLanguage::GetSystemLanguageForDevice() {
    currentDeviceLanguageSystem = DeviceSystemLanguage();
    // Folding must come before the availability check: the two variants are not in the list and
    // would otherwise end up as English.
    if (currentDeviceLanguageSystem == SystemLanguage::ChineseSimplified ||
        currentDeviceLanguageSystem == SystemLanguage::ChineseTraditional)
        currentDeviceLanguageSystem = SystemLanguage::Chinese;
    if (!IsAvailable(currentDeviceLanguageSystem)) currentDeviceLanguageSystem = SystemLanguage::English;
    return currentDeviceLanguageSystem;
}

}  // namespace vk
