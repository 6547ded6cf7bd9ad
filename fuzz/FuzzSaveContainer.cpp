// The encrypted save container (Base64 of DES-CBC) read with both save keys. Whatever decrypts must
// encrypt back to a text that decrypts to the same clear text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "profile/DES.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vk::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"Tqv3Wm8e", "Rz7xKd2u"}) {
        std::string error;
        auto clear = vk::DES::DecryptFromBase64(text, key, &error);
        if (!clear) {
            if (error.empty()) __builtin_trap();  // a refusal always says why
            continue;
        }
        auto again = vk::DES::EncryptToBase64(*clear, key);
        if (!again || vk::DES::DecryptFromBase64(*again, key) != clear) __builtin_trap();
    }
    return 0;
}
