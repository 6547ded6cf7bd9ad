#pragma once
// Whole text files in the data folder, stored through DES with the progress-file key.
#include <optional>
#include <string>

namespace vk {

class EncryptedFile {
public:
    // The key every EncryptedFile read and write uses (setting "encryptedFileKey").
    static const std::string& KEY();

    static std::string GetPath(const std::string& fileName);
    static bool FileExists(const std::string& fileName);
    // "" when the file does not exist (nothing is created); nothing, with `error` set, when the
    // file exists but cannot be read or decoded, so callers can tell damage from absence.
    static std::optional<std::string> ReadFile(const std::string& fileName, std::string* error = nullptr);
    // Replaces the file atomically; false (logged) when it could not be written.
    static bool WriteFile(const std::string& fileName, const std::string& content);
};

}  // namespace vk
