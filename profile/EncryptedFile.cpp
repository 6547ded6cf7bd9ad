/*
 * Reads and writes whole files as encrypted text: StorageSettings supplies the key, DES converts,
 * DataFolder reads and SaveWriter writes. Reading hands its reason for failing to the caller,
 * while writing logs a missing key or a failed encryption and returns false.
 */
#include "profile/EncryptedFile.h"

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"
#include "profile/DES.h"
#include "profile/StorageSettings.h"

namespace vk {

const std::string& EncryptedFile::KEY() {
    return StorageSettings::Get().encryptedFileKey;
}

std::string EncryptedFile::GetPath(const std::string& fileName) {
    return DataFolder::FullPath(fileName);
}

bool EncryptedFile::FileExists(const std::string& fileName) {
    return DataFolder::Exists(fileName);
}

std::optional<std::string> EncryptedFile::ReadFile(const std::string& fileName, std::string* error) {
    // Comes before the key check, so an absent file reads as empty even when no key is set.
    if (!DataFolder::Exists(fileName)) return std::string();
    if (KEY().empty()) {
        if (error) *error = "no key is set for it";
        return std::nullopt;
    }
    auto text = DataFolder::ReadText(fileName);
    if (!text) {
        if (error) *error = "the file cannot be opened";
        return std::nullopt;
    }
    return DES::DecryptFromBase64(*text, KEY(), error);
}

bool EncryptedFile::WriteFile(const std::string& fileName, const std::string& content) {
    if (KEY().empty()) {
        Log::Error("[SAVE GAME] Not saving " + fileName + ": the storage settings (" +
                   std::string(StorageSettings::kAssetPath) + ") give no usable key for it");
        return false;
    }
    std::string error;
    auto text = DES::EncryptToBase64(content, KEY(), &error);
    // Encryption finishes before SaveWriter is called, so a failure here leaves the stored file
    // untouched.
    if (!text) {
        Log::Error("Could not encrypt " + fileName + ": " + error);
        return false;
    }
    return SaveWriter::Write(fileName, *text);
}

}  // namespace vk
