// Input scripts given on the command line: parsed, then fed in full to an input state.
#include <cstddef>
#include <cstdint>
#include <optional>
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
    // A tap finds its element unless the name starts with '?', so both a pressed and a missed tap
    // are fed.
    script->SetTapLocator([](const std::string& name) -> std::optional<vk::Vector2> {
        if (name[0] == '?') return std::nullopt;
        return vk::Vector2{1.0f, 1.0f};
    });
    // Feeding stops at each pressed tap and spends the next call on its release.
    std::size_t calls = 1;
    for (const auto& e : script->events()) calls += e.kind == vk::InputScriptEvent::Kind::Tap ? 2 : 0;
    vk::InputState input;
    for (std::size_t i = 0; i < calls; ++i) script->Feed(1e300, input);
    // Every event went in, or feeding stopped at a tap that found nothing.
    const vk::InputScriptEvent* missed = script->missedTap();
    if (missed ? missed->key[0] != '?' : !script->finished()) __builtin_trap();
    return 0;
}
