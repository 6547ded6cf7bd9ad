#pragma once
// A read-back frame: 8-bit RGBA, rows from the top. Screenshots and the drawing tests use it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top.
    Color At(int x, int y) const;
    // Writes a PNG; false (logged) when the image is empty or the file cannot be written.
    bool SavePng(const std::string& path) const;
    // Reads a PNG (or any image SDL_image reads); empty (logged) when it cannot.
    static PixelImage Load(const std::string& path);
};

}  // namespace vk
