// The decrypted progress file: read with its checks; a file that passes must write back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "levels/GameModeProgress.h"
#include "levels/LevelProgress.h"
#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "profile/SaveFileReader.h"

// Every read here returns 0 except a failed round trip, which traps so that the fuzzer keeps the
// input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vk::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    vk::LvlStatusListSerializable saved;
    std::vector<std::string> faults;
    auto fill = vk::FillRecord(saved, "pgrs_1.bin", &vk::GameModeProgress::CheckSaved);
    // Decode's result and the fault list are both tested, so only text that decodes with no fault
    // at all goes on to the round trip.
    if (!vk::SaveFileReader::Decode(text, fill, "pgrs_1.bin", faults) || !faults.empty()) return 0;
    const std::string written = vk::ToJson(saved);
    vk::LvlStatusListSerializable back;
    std::vector<std::string> again;
    auto fillBack = vk::FillRecord(back, "pgrs_1.bin", &vk::GameModeProgress::CheckSaved);
    // The written text must decode, raise no fault and give equal LevelsCompleted. The comparison
    // covers that one member.
    if (!vk::SaveFileReader::Decode(written, fillBack, "pgrs_1.bin", again) || !again.empty() ||
        !(back.LevelsCompleted == saved.LevelsCompleted))
        __builtin_trap();
    return 0;
}
