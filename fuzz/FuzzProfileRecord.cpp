// The decrypted profile (and its cloud copy): any text is read field by field with the range checks.
// What the game then writes must read back clean and equal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "profile/PlayerData.h"
#include "profile/PlayerDataLimits.h"
#include "profile/SaveFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vk::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    vk::PlayerData record;
    std::vector<std::string> faults;
    if (!vk::SaveFileReader::Decode(text, vk::FillRecord(record, "profile", &vk::PlayerDataLimits::Check),
                                    "profile", faults))
        return 0;
    const std::string written = vk::ToJson(record);
    vk::PlayerData back;
    std::vector<std::string> again;
    if (!vk::SaveFileReader::Decode(written, vk::FillRecord(back, "profile", &vk::PlayerDataLimits::Check),
                                    "profile", again) ||
        !again.empty() || vk::ToJson(back) != written)
        __builtin_trap();
    return 0;
}
