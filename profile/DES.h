#pragma once
// Text <-> Base64 of its DES-CBC encryption (key = IV = the 8 key bytes, PKCS #7 padding), the
// container of every save file. Failures come back as empty results with a reason.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vk {

class DES {
public:
    // Base64 of Encrypt(UTF-8 of message, key); nothing when the key is not 8 bytes.
    static std::optional<std::string> EncryptToBase64(const std::string& message, const std::string& key,
                                                      std::string* error = nullptr);
    // Decrypt(Base64-decoded text, key); nothing (and `error` set) for text that is not Base64,
    // a cipher text that is not whole blocks, or padding that does not check out.
    static std::optional<std::string> DecryptFromBase64(const std::string& base64, const std::string& key,
                                                        std::string* error = nullptr);

    static std::optional<std::vector<std::uint8_t>> Encrypt(std::span<const std::uint8_t> messageBytes,
                                                            std::span<const std::uint8_t> passwordBytes,
                                                            std::string* error = nullptr);
    // The decrypted bytes read as UTF-8; invalid sequences become U+FFFD.
    static std::optional<std::string> Decrypt(std::span<const std::uint8_t> encryptedMessageBytes,
                                              std::span<const std::uint8_t> passwordBytes,
                                              std::string* error = nullptr);
};

// Replaces every invalid UTF-8 sequence by U+FFFD (one per maximal invalid subpart).
std::string SanitizeUtf8(std::span<const std::uint8_t> bytes);

}  // namespace vk
