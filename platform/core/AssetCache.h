#pragma once
// Read-only assets parsed from files, shared by every runtime in the process on any thread (the
// level solver builds a fresh runtime per playthrough on several threads). An entry is keyed by
// its kind, the resource roots and the resource path, so a change of roots never finds a stale
// entry. What the first build logged is logged again on every later hit, so a cached asset reads
// the same as a fresh one. Files are not watched: tools and tests that change a file call Clear().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace vk::AssetCache {

// Builds nothing; the stored value for the key, or null.
std::shared_ptr<const void> Find(const std::string& key, std::vector<LogLine>& logged);
void Store(const std::string& key, std::shared_ptr<const void> value, std::vector<LogLine> logged);
// Forgets every entry, and runs every hook added with OnClear (caches kept elsewhere).
void Clear();
void OnClear(std::function<void()> hook);
// "kind|root1;root2|path"
std::string Key(const char* kind, const std::string& resourcePath);

// The asset of `kind` at `resourcePath`, built by build() (returning std::shared_ptr<const T>,
// may be null: a failure is cached too) on first use.
template <class T, class Build>
std::shared_ptr<const T> Get(const char* kind, const std::string& resourcePath, Build&& build) {
    const std::string key = Key(kind, resourcePath);
    std::vector<LogLine> logged;
    if (auto hit = Find(key, logged)) {
        for (const LogLine& l : logged) Log::Write(l.level, l.text);
        return std::static_pointer_cast<const T>(*static_cast<const std::shared_ptr<const T>*>(hit.get()));
    }
    std::shared_ptr<const T> value;
    {
        ThreadLogRecorder recorder;
        value = build();
        logged = recorder.Take();
    }
    // A holder, so that a failed build (null) is remembered as well.
    auto holder = std::make_shared<const std::shared_ptr<const T>>(value);
    Store(key, holder, std::move(logged));
    return value;
}

}  // namespace vk::AssetCache
