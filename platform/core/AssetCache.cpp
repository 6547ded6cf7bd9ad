/*
 * Holds finished assets, with the log lines of their build, in one mutex-guarded map. A caller
 * makes a Key, tries Find, and on a miss builds without the lock and calls Store.
 */
#include "platform/core/AssetCache.h"

#include <unordered_map>
#include <vector>

#include "platform/core/Resources.h"

namespace vk::AssetCache {
namespace {
struct Entry {
    std::shared_ptr<const void> value;
    std::vector<LogLine> logged;
};
// Function statics: other files add hooks while statics are being made.
struct State {
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
    std::vector<std::function<void()>> hooks;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::string Key(const char* kind, const std::string& resourcePath) {
    std::string key = kind;
    key += '|';
    // Root order is part of the key: roots a and b give "kind|a;b;|path".
    for (const std::string& root : Resources::Roots()) {
        key += root;
        key += ';';
    }
    key += '|';
    key += resourcePath;
    return key;
}

std::shared_ptr<const void> Find(const std::string& key, std::vector<LogLine>& logged) {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return nullptr;
    logged = it->second.logged;
    return it->second.value;
}

void Store(const std::string& key, std::shared_ptr<const void> value, std::vector<LogLine> logged) {
    std::lock_guard<std::mutex> lock(S().mutex);
    // Two threads may build the same asset at once; the entry stored first stays.
    S().entries.try_emplace(key, Entry{std::move(value), std::move(logged)});
}

void Clear() {
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        S().entries.clear();
        hooks = S().hooks;
    }
    // Runs on a copy with the mutex released, so a hook may call back into this cache without
    // deadlocking.
    for (auto& h : hooks) h();
}

void OnClear(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().hooks.push_back(std::move(hook));
}

}  // namespace vk::AssetCache
