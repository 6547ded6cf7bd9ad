// Input scripts given on the command line: parsed, then fed in full to an input state.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/InputScript.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vk::Log::SetEcho(false);
    std::string error;
    auto script =
        vk::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "script", error);
    if (!script) {
        if (error.rfind("script:", 0) != 0) __builtin_trap();  // every refusal names the line
        return 0;
    }
    vk::InputState input;
    script->Feed(1e300, input);
    if (!script->finished()) __builtin_trap();
    return 0;
}
