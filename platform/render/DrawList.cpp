/*
 * Collects triangles in shared vertex and index arrays, split into batches of one texture and clip
 * state. SetClip affects only triangles added after it, and batches keep the order of the calls.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace vk {

RGBA8 ToRGBA8(Color c) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, and 1 stays at 255.
    auto to8 = [](float f) { return static_cast<uint8_t>(mathf::Clamp01(f) * 255.0f + 0.5f); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clipped_ = false;
}

void DrawList::SetClip(const ClipRect* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

DrawBatch& DrawList::BatchFor(TextureId texture) {
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        // Only the last batch may grow, since joining an earlier one would change the drawing
        // order.
        if (last.texture == texture && last.clipped == clipped_ && (!clipped_ || last.clip == clip_))
            return last;
    }
    DrawBatch b;
    b.texture = texture;
    b.clipped = clipped_;
    b.clip = clip_;
    b.firstVertex = static_cast<int>(vertices_.size());
    b.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(b);
    return batches_.back();
}

void DrawList::AddTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    DrawBatch& b = BatchFor(texture);
    // Indices count from the batch's first vertex: after one quad, the next quad's 0, 1, 2 become
    // 4, 5, 6.
    const int base = b.vertexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    b.vertexCount += vertexCount;
    b.indexCount += indexCount;
}

void DrawList::AddQuad(TextureId texture, const Vertex corners[4]) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, corners, 4, kQuad, 6);
}

}  // namespace vk
