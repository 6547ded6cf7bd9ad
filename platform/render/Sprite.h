#pragma once
// A sprite: an image file (SVG or PNG) with a pivot and a pixels-per-unit scale. SVG sprites are
// rasterised at the size they are drawn; the library keeps one texture per size step.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace vk {

// How a sprite is described in assets/Sprites/sprites.json.
struct SpriteDef {
    std::string name;
    std::string file;           // resource path of the image
    Vector2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner
    float pixelsPerUnit = 100.0f;
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in sprite pixels (sliced drawing)
};

class Sprite {
public:
    const std::string& name() const { return def_.name; }
    const std::string& path() const { return path_; }
    Vector2 pivot() const { return def_.pivot; }
    float pixelsPerUnit() const { return def_.pixelsPerUnit; }
    // left, bottom, right, top in sprite pixels
    const float* border() const { return def_.border; }
    bool hasBorder() const { return def_.border[0] + def_.border[1] + def_.border[2] + def_.border[3] > 0; }
    bool isVector() const { return vector_; }
    // Native size in pixels (SVG: the document's declared size).
    int width() const { return width_; }
    int height() const { return height_; }
    // Size in world units at its pixels-per-unit.
    Vector2 worldSize() const { return {width_ / def_.pixelsPerUnit, height_ / def_.pixelsPerUnit}; }

private:
    friend class SpriteLibrary;
    struct Raster {
        float scale;  // texture pixels per sprite pixel
        TextureId texture;
        long long lastUsed = 0;  // the library's frame it was last asked for
    };
    SpriteDef def_;
    std::string path_;
    bool vector_ = false;
    int width_ = 0, height_ = 0;
    std::shared_ptr<const std::string> data_;  // the file's bytes, kept for re-rasterising (shared)
    std::vector<Raster> rasters_;
};

}  // namespace vk
