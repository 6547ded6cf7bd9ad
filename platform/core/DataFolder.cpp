#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace vk::DataFolder {
namespace {
std::string& Folder() {
    static std::string folder = DefaultPath();
    return folder;
}

bool ValidName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}
}  // namespace

std::string DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "vantor-kell").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "vantor-kell").string();
    return "vantor-kell-data";
}

void SetPath(const std::string& folder) { Folder() = folder; }
const std::string& Path() { return Folder(); }

std::string FullPath(const std::string& name) { return (fs::path(Folder()) / name).string(); }

bool Exists(const std::string& name) {
    std::error_code ec;
    return ValidName(name) && fs::is_regular_file(FullPath(name), ec);
}

std::optional<std::string> ReadText(const std::string& name) {
    if (!ValidName(name)) return std::nullopt;
    std::ifstream in(FullPath(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteText(const std::string& name, const std::string& text) {
    if (!ValidName(name)) {
        Log::Error("Refusing to write a data file with the name '" + name + "'");
        return false;
    }
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    std::string finalPath = FullPath(name);
    std::string tmpPath = finalPath + ".tmp";
    int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Could not write " + tmpPath);
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ::close(fd);
            ::unlink(tmpPath.c_str());
            Log::Error("Could not write " + tmpPath);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmpPath.c_str(), finalPath.c_str()) != 0) {
        ::unlink(tmpPath.c_str());
        Log::Error("Could not replace " + finalPath);
        return false;
    }
    return true;
}

bool Remove(const std::string& name) {
    std::error_code ec;
    return ValidName(name) && fs::remove(FullPath(name), ec);
}

bool Rename(const std::string& from, const std::string& to) {
    if (!ValidName(from) || !ValidName(to)) return false;
    std::error_code ec;
    fs::rename(FullPath(from), FullPath(to), ec);
    return !ec;
}

}  // namespace vk::DataFolder
