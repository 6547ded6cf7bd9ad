#pragma once
// The headless back end: no window, no pixels. Textures are ids with a size, frames are counted,
// so the renderer's bookkeeping behaves as it does with a screen.
#include <unordered_map>

#include "platform/render/RenderBackend.h"

namespace vk {

class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width = 540, int height = 960) : width_(width), height_(height) {}

    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void OutputSize(int& w, int& h) const override {
        w = width_;
        h = height_;
    }
    void SetOutputSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    TextureId CreateTexture(SDL_Surface* surface) override;
    void DestroyTexture(TextureId id) override { textures_.erase(id); }
    int textureCount() const override { return static_cast<int>(textures_.size()); }
    void Clear(Color) override {}
    void Draw(const DrawList& list) override { trianglesDrawn_ += list.triangleCount(); }
    bool ReadPixels(PixelImage&) override { return false; }
    void Present() override { ++framesPresented_; }

    long long framesPresented() const { return framesPresented_; }
    size_t trianglesDrawn() const { return trianglesDrawn_; }

private:
    int width_, height_;
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, std::pair<int, int>> textures_;
    long long framesPresented_ = 0;
    size_t trianglesDrawn_ = 0;
};

}  // namespace vk
