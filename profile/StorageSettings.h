#pragma once
// The keys of the encrypted saves. They are settings (asset "Config/Storage"), not code, so they can
// be changed per build without touching the source; the defaults read every existing save.
#include <string>

namespace vk {

struct StorageSettings {
    std::string encryptedFileKey;  // progress files (EncryptedFile)
    std::string profileKey;        // the profile file and its cloud copy (UserPreferences)

    // Read from the asset on first use. A missing asset or a bad key is logged as an error and
    // left empty: the saves that key opens are then neither read nor written (a save is never
    // taken for damaged, or written over, because the key is missing).
    static const StorageSettings& Get();
    // Reads the asset again (after the resource roots changed).
    static void Reload();
    static const char* kAssetPath;
};

}  // namespace vk
