#pragma once
// Single DES in CBC mode with PKCS #7 padding. Old and weak, but existing save files depend on it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vk::Crypto {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kDesKeySize = 8;
inline constexpr std::size_t kDesBlockSize = 8;

enum class DesError {
    BadKeySize,  // key or IV is not 8 bytes
    BadLength,   // cipher text empty or not a whole number of blocks
    BadPadding,  // the last block's PKCS #7 padding does not check out (often: wrong key)
};
const char* DesErrorText(DesError error);

struct DesResult {
    std::optional<Bytes> bytes;
    DesError error = DesError::BadLength;  // meaningful only when bytes is empty
    explicit operator bool() const { return bytes.has_value(); }
};

// Pads with PKCS #7 (1..8 bytes, a whole block when the input is already aligned) and encrypts.
DesResult DesCbcEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                        std::span<const std::uint8_t> iv);
// Decrypts and strips the padding; any malformed input is an error, never a crash.
DesResult DesCbcDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                        std::span<const std::uint8_t> iv);

}  // namespace vk::Crypto
