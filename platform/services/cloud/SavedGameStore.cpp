/*
 * Keeps one copy of a saved game as two files in a folder, the raw data and a small JSON text
 * beside it, and loads them back. Read depends on the data file alone: without it there is no
 * copy, while metadata that is absent or damaged leaves the default values. Write puts both files
 * through the same sequence of temporary file, flush and rename.
 */
#include "platform/services/cloud/SavedGameStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace vk::SavedGameStore {
namespace {
constexpr const char* kData = "data.bin";
constexpr const char* kMeta = "meta.json";

std::optional<Bytes> ReadBytes(const fs::path& path) {
    // A folder opens as a stream too, and reading it throws.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A missing key or a value of another type, such as 12.5 or "12", counts as 0.
long long Integer(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

// Temporary file, flush to disk, rename: a crash leaves the old or the new file, never half of one.
bool WriteAtomically(const fs::path& path, const std::uint8_t* p, size_t size) {
    // The temporary file sits beside its target, so the rename stays within one filesystem, where
    // it replaces the old file in one step.
    const std::string tmp = path.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // write may take fewer bytes than it was offered: with 10 left and 4 taken, p moves on by
        // 4 and 6 remain for the next round.
        p += n;
        size -= static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    // close stands before ok in the condition, so the descriptor is released even when the flush
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}
}  // namespace

std::optional<Copy> Read(const std::string& folder) {
    auto data = ReadBytes(fs::path(folder) / kData);
    if (!data) return std::nullopt;
    Copy copy;
    copy.data = std::move(*data);
    auto metaText = ReadBytes(fs::path(folder) / kMeta);
    if (metaText) {
        // The last argument turns parse exceptions off; broken text gives a discarded value, which
        // fails the object test below.
        auto j = nlohmann::json::parse(metaText->begin(), metaText->end(), nullptr, false);
        if (j.is_object()) {
            auto it = j.find("description");
            if (it != j.end() && it->is_string()) copy.meta.description = it->get<std::string>();
            copy.meta.totalTimePlayed = std::chrono::milliseconds(Integer(j, "totalTimePlayedMs"));
            copy.meta.lastModifiedTimestamp = Integer(j, "lastModifiedMs");
        }
    }
    return copy;
}

bool Write(const std::string& folder, const Copy& copy) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return false;
    nlohmann::json meta = {{"description", copy.meta.description},
                           {"totalTimePlayedMs", copy.meta.totalTimePlayed.count()},
                           {"lastModifiedMs", copy.meta.lastModifiedTimestamp}};
    // dump throws on invalid UTF-8 by default; the replace handler writes a substitute character
    // instead, so an odd description cannot stop a save.
    const std::string metaText = meta.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // Data first: a crash in between leaves new data with old metadata, which still reads.
    return WriteAtomically(fs::path(folder) / kData, copy.data.data(), copy.data.size()) &&
           WriteAtomically(fs::path(folder) / kMeta, reinterpret_cast<const std::uint8_t*>(metaText.data()),
                           metaText.size());
}

// A folder that does not exist counts as removed, since remove_all reports no error for it.
bool RemoveAll(const std::string& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    return !ec;
}

}  // namespace vk::SavedGameStore
