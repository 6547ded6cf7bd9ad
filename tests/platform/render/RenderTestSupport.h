#pragma once
// Shared by the drawing tests: a folder of throw-away SVG sprites used as the resource root, and
// an off-screen renderer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/AssetCache.h"
#include "platform/core/Camera.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderBackend.h"

namespace vk::test {

// A temporary resource root with Sprites/<name>.svg files; the old roots come back afterwards.
class SpriteFolder {
public:
    SpriteFolder() : old_(Resources::Roots()) {
        root_ = std::filesystem::temp_directory_path() /
                ("vk-render-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Sprites");
        Resources::SetRoots({root_.string()});
        AssetCache::Clear();
    }
    ~SpriteFolder() {
        Resources::SetRoots(old_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root_ / relative, std::ios::binary) << text;
        AssetCache::Clear();  // the process keeps what it read of the old file
    }
    // A w x h SVG filled with `fill`, with an optional right half in `right`.
    void Svg(const std::string& name, int w, int h, const char* fill, const char* right = nullptr) const {
        std::string body = "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
                           std::to_string(h) + "\" fill=\"" + fill + "\"/>";
        if (right)
            body += "<rect x=\"" + std::to_string(w / 2.0) + "\" y=\"0\" width=\"" + std::to_string(w / 2.0) +
                    "\" height=\"" + std::to_string(h) + "\" fill=\"" + right + "\"/>";
        Write("Sprites/" + name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                                              std::to_string(w) + "\" height=\"" + std::to_string(h) + "\">" +
                                              body + "</svg>");
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::vector<std::string> old_;
    std::filesystem::path root_;
};

inline std::unique_ptr<SdlRenderBackend> Offscreen(int w, int h) {
    std::string error;
    auto b = SdlRenderBackend::CreateOffscreen(w, h, error);
    EXPECT_TRUE(b) << error;
    return b;
}

// Pixels in a device rectangle (clipped to the image) that differ from `other` by more than a
// little in any channel.
inline int DifferingPixels(const PixelImage& a, const PixelImage& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
            for (int k = 0; k < 3; ++k)
                if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > 24) {
                    ++n;
                    break;
                }
        }
    return n;
}

}  // namespace vk::test
