/*
 * Turns text into encrypted Base64 and back. EncryptToBase64 runs Encrypt and then encodes;
 * DecryptFromBase64 decodes, runs Decrypt, and Decrypt passes the plain bytes through
 * SanitizeUtf8, so text that comes back is valid UTF-8. Both stop at the first failed step and
 * give an empty result, with the reason written through the error pointer if there is one.
 */
#include "profile/DES.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"

namespace vk {
namespace {
// A view, not a copy: it must not outlive the string.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Length of the valid UTF-8 sequence at p (1..4), or 0 when it is invalid; `bad` then gets the
// length of the maximal subpart to replace.
size_t ValidSequence(const std::uint8_t* p, size_t left, size_t& bad) {
    const std::uint8_t c = p[0];
    // At least the lead byte is skipped, so the loop in SanitizeUtf8 always moves on.
    bad = 1;
    if (c < 0x80) return 1;
    size_t need;
    std::uint8_t lo = 0x80, hi = 0xbf;  // bounds of the second byte
    // 0xc0 and 0xc1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xc2 && c <= 0xdf) {
        need = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        need = 3;
        if (c == 0xe0) lo = 0xa0;  // overlong
        if (c == 0xed) hi = 0x9f;  // surrogates
    } else if (c >= 0xf0 && c <= 0xf4) {
        need = 4;
        if (c == 0xf0) lo = 0x90;  // overlong
        if (c == 0xf4) hi = 0x8f;  // above U+10FFFF
    } else {
        return 0;
    }
    for (size_t i = 1; i < need; ++i) {
        if (i >= left) return 0;
        const std::uint8_t b = p[i];
        const bool ok = i == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xbf);
        if (!ok) return 0;
        // Counts only the bytes accepted so far. For E2 82 41 the 82 passes and the 41 fails, so
        // bad is 2: one U+FFFD stands for E2 82, and 41 is read next as the letter A.
        bad = i + 1;
    }
    return need;
}
}  // namespace

std::string SanitizeUtf8(std::span<const std::uint8_t> bytes) {
    static const char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    // A first estimate only: a replacement takes three bytes, so a single bad byte makes the
    // result longer than the input.
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        size_t bad = 1;
        size_t n = ValidSequence(bytes.data() + i, bytes.size() - i, bad);
        if (n) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
            i += n;
        } else {
            out += kReplacement;
            i += bad;
        }
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> DES::Encrypt(std::span<const std::uint8_t> messageBytes,
                                                      std::span<const std::uint8_t> passwordBytes,
                                                      std::string* error) {
    auto r = Crypto::DesCbcEncrypt(messageBytes, passwordBytes, passwordBytes);
    if (!r) SetError(error, Crypto::DesErrorText(r.error));
    return r.bytes;
}

std::optional<std::string> DES::Decrypt(std::span<const std::uint8_t> encryptedMessageBytes,
                                        std::span<const std::uint8_t> passwordBytes, std::string* error) {
    auto r = Crypto::DesCbcDecrypt(encryptedMessageBytes, passwordBytes, passwordBytes);
    if (!r) {
        SetError(error, Crypto::DesErrorText(r.error));
        return std::nullopt;
    }
    return SanitizeUtf8(*r.bytes);
}

std::optional<std::string> DES::EncryptToBase64(const std::string& message, const std::string& key,
                                                std::string* error) {
    auto bytes = Encrypt(AsBytes(message), AsBytes(key), error);
    if (!bytes) return std::nullopt;
    // PKCS #7 adds 1 to 8 bytes, so an 8-byte message gives 16 encrypted bytes and 24 Base64
    // characters.
    return Crypto::Base64Encode(*bytes);
}

std::optional<std::string> DES::DecryptFromBase64(const std::string& base64, const std::string& key,
                                                  std::string* error) {
    auto bytes = Crypto::Base64Decode(base64);
    if (!bytes) {
        SetError(error, "the text is not valid Base64");
        return std::nullopt;
    }
    return Decrypt(*bytes, AsBytes(key), error);
}

}  // namespace vk
