// The local advert network's settings file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/LocalAdSettings.h"
#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"

// Reads arbitrary bytes as advert settings. The parse result is ignored on purpose, so ApplyMode
// also runs on whatever a refused input leaves behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vk::Log::SetEcho(false);
    vk::LocalAdSettings settings;
    std::string error;
    vk::FromJson(std::string(reinterpret_cast<const char*>(data), size), settings, &error, "Config/Ads");
    settings.ApplyMode("slow");
    return 0;
}
