#pragma once
// What the device tells the game: language, region, platform, clocks, and opening an address.
// Everything can be overridden (command line, tests).
#include <chrono>
#include <functional>
#include <string>

namespace vk::Device {

// English name of the system language ("English", "Polish", "ChineseSimplified", ...), from
// $LANG/$LC_ALL unless overridden.
std::string SystemLanguage();
void OverrideSystemLanguage(const std::string& name);
// Upper-case ISO region code ("PL", "US"), from the locale unless overridden; "" when unknown.
std::string RegionCode();
void OverrideRegionCode(const std::string& code);
// "Android", "IPhonePlayer", "LinuxPlayer", "LinuxEditor"... The desktop build reports LinuxPlayer.
std::string Platform();
void OverridePlatform(const std::string& name);

// Milliseconds since the Unix epoch, and the local date and time (overridable for tests).
long long MillisecondsSinceEpoch();
std::chrono::system_clock::time_point Now();
void OverrideNow(std::function<std::chrono::system_clock::time_point()> clock);

// Opens a web or store address. Only http(s) and market/itms addresses are accepted; the handler
// (the window backend) decides how; without one it is only logged.
bool OpenURL(const std::string& address);
void SetUrlOpener(std::function<bool(const std::string&)> opener);

void ResetOverrides();

}  // namespace vk::Device
