/*
 * Answers questions about the device from the process locale and the system clock, consulting a
 * stored override first where one is set. Language and region derive from the same locale string,
 * and both time functions read the same replaceable clock. Addresses pass a scheme check before
 * they reach the installed opener.
 */
#include "platform/core/Device.h"

#include <cstdlib>
#include <map>

#include "platform/core/Log.h"

namespace vk::Device {
namespace {
std::string gLanguage, gRegion, gPlatform;
std::function<std::chrono::system_clock::time_point()> gClock;
std::function<bool(const std::string&)> gOpener;

// The first variable with a non-empty value wins, in the POSIX order of precedence; an empty one
// counts as unset.
std::string LocaleString() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}
}  // namespace

std::string SystemLanguage() {
    if (!gLanguage.empty()) return gLanguage;
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"}, {"zh", "Chinese"},  {"de", "German"},  {"pt", "Portuguese"},
        {"es", "Spanish"}, {"ja", "Japanese"}, {"ru", "Russian"}, {"pl", "Polish"},
        {"fr", "French"},  {"it", "Italian"},  {"ko", "Korean"},  {"tr", "Turkish"}};
    std::string loc = LocaleString();
    // The first two letters select the language: "pl_PL.UTF-8" gives "pl" and so Polish, while "C"
    // or an empty locale matches no entry and falls back to English.
    std::string code = loc.substr(0, 2);
    if (code == "zh") {
        // zh_TW / zh_HK are traditional script, everything else simplified.
        if (loc.find("TW") != std::string::npos || loc.find("HK") != std::string::npos)
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    auto it = kNames.find(code);
    return it == kNames.end() ? "English" : it->second;
}

void OverrideSystemLanguage(const std::string& name) {
    gLanguage = name;
}

std::string RegionCode() {
    if (!gRegion.empty()) return gRegion;
    std::string loc = LocaleString();
    auto us = loc.find('_');
    // Two characters must follow the underscore: in "pl_PL" it is at 2, and 2 + 3 fits the length
    // 5, while "en_U" is too short and gives "".
    if (us == std::string::npos || us + 3 > loc.size()) return "";
    return loc.substr(us + 1, 2);
}

void OverrideRegionCode(const std::string& code) {
    gRegion = code;
}

std::string Platform() {
    return gPlatform.empty() ? "LinuxPlayer" : gPlatform;
}
void OverridePlatform(const std::string& name) {
    gPlatform = name;
}

std::chrono::system_clock::time_point Now() {
    return gClock ? gClock() : std::chrono::system_clock::now();
}

long long MillisecondsSinceEpoch() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

void OverrideNow(std::function<std::chrono::system_clock::time_point()> clock) {
    gClock = std::move(clock);
}

bool OpenURL(const std::string& address) {
    // rfind from position 0 can match only at the start, so this is a case-sensitive prefix test.
    auto starts = [&](const char* p) { return address.rfind(p, 0) == 0; };
    if (!(starts("https://") || starts("http://") || starts("market://") || starts("itms-apps://"))) {
        Log::Warning("Refusing to open the address '" + address + "'");
        return false;
    }
    Log::Info("Open address: " + address);
    return gOpener ? gOpener(address) : true;
}

void SetUrlOpener(std::function<bool(const std::string&)> opener) {
    gOpener = std::move(opener);
}

void ResetOverrides() {
    gLanguage.clear();
    gRegion.clear();
    gPlatform.clear();
    gClock = nullptr;
}

}  // namespace vk::Device
