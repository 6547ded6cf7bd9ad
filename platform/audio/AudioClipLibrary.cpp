/*
 * Turns a JSON clip list into AudioClip objects. Load asks AssetCache for the library and supplies
 * Read as the way to build it; Read parses the asset, resolves each entry to a file and picks
 * immediate or deferred decoding by file size. A bad entry costs only itself, while a missing or
 * malformed asset gives no library at all.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace vk {

namespace {
constexpr std::uintmax_t kDeferAbove = 1 << 20;  // bytes

std::optional<AudioClipLibrary> Read(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("Audio library " + resourcePath + " not found");
        return std::nullopt;
    }
    // With exceptions switched off, malformed text yields a discarded value, which the check below
    // rejects together with a wrong shape.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("clips") || !root["clips"].is_array()) {
        Log::Error("Audio library " + resourcePath + ": expected an object with a \"clips\" list");
        return std::nullopt;
    }
    AudioClipLibrary library;
    size_t index = 0;
    for (const auto& entry : root["clips"]) {
        // The index advances for rejected entries too, so it is the zero-based position in the
        // asset's list.
        const std::string where = "Audio library " + resourcePath + " clip " + std::to_string(index++);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("file") || !entry["file"].is_string()) {
            Log::Error(where + ": needs a \"name\" and a \"file\" string");
            continue;
        }
        const std::string name = entry["name"].get<std::string>();
        const std::string file = entry["file"].get<std::string>();
        auto path = Resources::Resolve(file);
        if (!path) path = Resources::Resolve(file + ".wav");
        if (!path) {
            Log::Error(where + " (" + name + "): file not found: " + file);
            continue;
        }
        // Long clips (the music) are read when they first play: start-up does not wait for them.
        std::error_code ec;
        // On failure file_size returns the largest value, which would pass the size test; !ec
        // sends such a file to LoadWav instead. A file of exactly 1048576 bytes is decoded now,
        // one byte more defers it.
        const bool deferred = std::filesystem::file_size(*path, ec) > kDeferAbove && !ec;
        if (auto clip = deferred ? AudioClip::DeferWav(name, *path) : AudioClip::LoadWav(name, *path))
            library.clips.push_back(std::move(clip));
    }
    return library;
}
}  // namespace

std::optional<AudioClipLibrary> AudioClipLibrary::Load(const std::string& resourcePath) {
    // Clips are immutable: every runtime in the process shares one reading of the library.
    ContentLoad content;
    auto shared = AssetCache::Get<std::optional<AudioClipLibrary>>("audio-library", resourcePath, [&] {
        return std::make_shared<const std::optional<AudioClipLibrary>>(Read(resourcePath));
    });
    return *shared;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& name) const {
    for (const auto& clip : clips)
        if (clip->name == name) return clip;
    return nullptr;
}

}  // namespace vk
