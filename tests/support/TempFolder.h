#pragma once
// A new, empty folder under the system's temporary folder, removed with all it holds when the
// object goes. Test fixtures keep their data folders and resource roots in one:
//
//   std::optional<TempFolder> temp_;
//   temp_.emplace("vk-profile");   // SetUp
//   temp_.reset();                 // TearDown
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vk::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder could be made for " + prefix);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vk::test
