// A language table: every section it names must answer a look-up.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localization/LanguageFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vk::Log::SetEcho(false);
    auto table = vk::LanguageFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& section : table->SectionNames())
        if (!table->HasSection(section)) __builtin_trap();  // a listed section must be found
    return 0;
}
