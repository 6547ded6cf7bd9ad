/*
 * Turns a resource path into a file by trying the roots in order and, under each, the bare path
 * before the extensions, so an earlier root wins whatever the extension. LoadText and Exists both
 * go through Resolve and share its path check.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace vk::Resources {
namespace {
std::vector<std::string>& RootList() {
    static std::vector<std::string> roots{"assets"};
    return roots;
}

bool SafeRelative(const std::string& p) {
    if (p.empty() || p[0] == '/' || p[0] == '\\') return false;
    // Compares whole components, so "a..b" passes while "a/../b" is refused even though it would
    // stay under the root.
    for (const auto& part : fs::path(p))
        if (part == "..") return false;
    return true;
}
}  // namespace

void SetRoots(std::vector<std::string> roots) {
    RootList() = std::move(roots);
}
const std::vector<std::string>& Roots() {
    return RootList();
}

std::optional<std::string> Resolve(const std::string& path) {
    if (!SafeRelative(path)) return std::nullopt;
    static const char* kExtensions[] = {"", ".json", ".txt", ".ini"};
    for (const std::string& root : RootList()) {
        for (const char* ext : kExtensions) {
            fs::path candidate = fs::path(root) / (path + ext);
            // With an error code the check returns false instead of throwing, and the search goes
            // on to the next candidate.
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(const std::string& path) {
    auto file = Resolve(path);
    if (!file) {
        Log::Warning("Resource not found: " + path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Warning("Resource could not be read: " + *file);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Exists(const std::string& path) {
    return Resolve(path).has_value();
}

}  // namespace vk::Resources
