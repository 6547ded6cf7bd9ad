#pragma once
// One frame's geometry in device pixels (origin top-left): triangles grouped into batches that
// share a texture and a clip rectangle, so the back end issues one call per batch.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

using TextureId = uint32_t;  // 0: untextured (vertex colour only)

// Same layout as SDL_Vertex, so the SDL back end hands the array over without copying.
struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ClipRect&) const = default;
};

struct DrawBatch {
    TextureId texture = 0;
    bool clipped = false;
    ClipRect clip;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
};

struct RGBA8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};
RGBA8 ToRGBA8(Color c);

class DrawList {
public:
    void Clear();

    // Appends triangles; indices refer to the given vertices. Joins the previous batch when the
    // texture and clip are the same.
    void AddTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
    // Corners in order (two triangles 0-1-2, 0-2-3).
    void AddQuad(TextureId texture, const Vertex corners[4]);

    // Applies to triangles added afterwards; nullptr clears the clip.
    void SetClip(const ClipRect* clip);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    DrawBatch& BatchFor(TextureId texture);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    bool clipped_ = false;
    ClipRect clip_;
};

}  // namespace vk
