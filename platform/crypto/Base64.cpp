/*
 * Wraps nettle's Base64 routines, sizing each buffer before the call.
 */
#include "platform/crypto/Base64.h"

#include <nettle/base64.h>

namespace vk::Crypto {

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Exact size with padding and no terminator: 4 bytes make 8 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // An upper bound; the buffer is cut to the bytes produced at the end.
    std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()) + 1);
    size_t produced = 0;
    if (!base64_decode_update(&ctx, &produced, out.data(), text.size(), text.data())) return std::nullopt;
    // Catches text that stops in the middle of a group or lacks padding.
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace vk::Crypto
