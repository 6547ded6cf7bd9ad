/*
 * Encrypts and decrypts byte buffers with nettle's DES in CBC mode, adding the padding before
 * encryption and checking and removing it after decryption. Both directions check sizes before
 * touching the cipher and report problems through the result's error instead of throwing one of
 * their own.
 */
#include "platform/crypto/Des.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <array>

namespace vk::Crypto {

const char* DesErrorText(DesError error) {
    switch (error) {
        case DesError::BadKeySize:
            return "the key must be 8 bytes";
        case DesError::BadLength:
            return "the cipher text is not a whole number of 8-byte blocks";
        case DesError::BadPadding:
            return "the padding does not check out (wrong key or damaged data)";
    }
    return "unknown DES error";
}

namespace {
DesResult Fail(DesError e) {
    DesResult r;
    r.error = e;
    return r;
}

// nettle 3 keeps a weak key usable (des_set_key only reports it), so the return value is not a
// failure here; parity bits are ignored, as every other DES implementation does.
void SetKey(des_ctx& ctx, std::span<const std::uint8_t> key) {
    (void)des_set_key(&ctx, key.data());
}
}  // namespace

DesResult DesCbcEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                        std::span<const std::uint8_t> iv) {
    // A wrong IV size is reported as BadKeySize too.
    if (key.size() != kDesKeySize || iv.size() != kDesBlockSize) return Fail(DesError::BadKeySize);
    // 13 bytes get 3 bytes of value 3; 16 bytes get a whole block of 8, so the last byte is a pad
    // count for every input.
    const std::size_t pad = kDesBlockSize - plain.size() % kDesBlockSize;
    Bytes padded(plain.begin(), plain.end());
    padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));

    des_ctx ctx;
    SetKey(ctx, key);
    std::array<std::uint8_t, kDesBlockSize> chain;
    // nettle overwrites the IV buffer as it chains blocks, so it works on a copy and the caller's
    // IV stays unchanged.
    std::copy(iv.begin(), iv.end(), chain.begin());
    Bytes out(padded.size());
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kDesBlockSize, chain.data(),
                padded.size(), out.data(), padded.data());
    DesResult r;
    r.bytes = std::move(out);
    return r;
}

DesResult DesCbcDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                        std::span<const std::uint8_t> iv) {
    if (key.size() != kDesKeySize || iv.size() != kDesBlockSize) return Fail(DesError::BadKeySize);
    // Also guarantees a last byte to read as the pad count below.
    if (cipher.empty() || cipher.size() % kDesBlockSize != 0) return Fail(DesError::BadLength);

    des_ctx ctx;
    SetKey(ctx, key);
    std::array<std::uint8_t, kDesBlockSize> chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    Bytes out(cipher.size());
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kDesBlockSize, chain.data(),
                cipher.size(), out.data(), cipher.data());

    const std::uint8_t pad = out.back();
    // Must come before the loop: a count above 8 could exceed the buffer and make the start index
    // wrap around.
    if (pad < 1 || pad > kDesBlockSize) return Fail(DesError::BadPadding);
    // A count of 3 needs the last three bytes to be 3. A wrong key can still pass by chance, so
    // success does not prove the key right.
    for (std::size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return Fail(DesError::BadPadding);
    out.resize(out.size() - pad);
    DesResult r;
    r.bytes = std::move(out);
    return r;
}

}  // namespace vk::Crypto
