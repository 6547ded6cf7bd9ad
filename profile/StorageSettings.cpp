/*
 * Loads the two save keys from a JSON asset and keeps them for the whole process. Get loads on
 * first use and Reload loads again; both go through Load, which has ReadKey check each key. A key
 * that fails stays empty, and SaveFileReader::Read answers an empty key by leaving the file
 * closed.
 */
#include "profile/StorageSettings.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/crypto/Des.h"

namespace vk {

const char* StorageSettings::kAssetPath = "Config/Storage";

namespace {

// Length is counted in bytes, and only printable ASCII, space to tilde, passes.
bool ValidKey(const std::string& key) {
    if (key.size() != Crypto::kDesKeySize) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// On a fault `out` is left as it was and the reason is logged, so one bad key does not stop the
// other from loading.
void ReadKey(const nlohmann::json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    std::string wrong;
    if (it == j.end())
        wrong = " is missing";
    else if (!it->is_string())
        wrong = " is not a text";
    else if (!ValidKey(it->get<std::string>()))
        wrong = " must be 8 ASCII characters (it is " + std::to_string(it->get<std::string>().size()) +
                " bytes long)";
    if (wrong.empty()) {
        out = it->get<std::string>();
        return;
    }
    Log::Error(std::string(StorageSettings::kAssetPath) + ": " + name + wrong +
               "; the saves it opens are neither read nor written");
}

StorageSettings Load() {
    StorageSettings s;  // no key: saves are left alone, never read with a guessed key
    if (!Resources::Resolve(StorageSettings::kAssetPath)) {
        Log::Error(std::string("Storage settings asset ") + StorageSettings::kAssetPath +
                   " is missing; saves are neither read nor written");
        return s;
    }
    auto text = Resources::LoadText(StorageSettings::kAssetPath);
    nlohmann::json j = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(std::string("Storage settings asset ") + StorageSettings::kAssetPath +
                   " is not a JSON object; saves are neither read nor written");
        return s;
    }
    ReadKey(j, "encryptedFileKey", s.encryptedFileKey);
    ReadKey(j, "profileKey", s.profileKey);
    return s;
}

// Guards gSettings; Get and Reload both hold it while loading, so simultaneous first calls load
// once.
std::mutex gMutex;
std::optional<StorageSettings> gSettings;
}  // namespace

const StorageSettings& StorageSettings::Get() {
    std::lock_guard<std::mutex> lock(gMutex);
    // A failed load is kept as well, so its errors are not logged again on each call.
    if (!gSettings) gSettings = Load();
    return *gSettings;
}

void StorageSettings::Reload() {
    std::lock_guard<std::mutex> lock(gMutex);
    gSettings = Load();
}

}  // namespace vk
