// The software back end draws most textured quads as blits of copies it scales, flips and turns
// itself; every such quad must land where its corners and texture coordinates say, in the frame
// it first appears and once its copies are cached.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/DrawList.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace vk {
namespace {

struct Rgb {
    int r, g, b;
};
// Texture quadrants: top-left, top-right, bottom-left, bottom-right.
const Rgb kQuadrant[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Fills a square with the four colours of kQuadrant: q % 2 picks the column and q / 2 the row. Use
// an even size, because the halves are whole pixels and an odd one would leave the last row and
// column unfilled. The caller frees the surface.
SDL_Surface* QuadrantSurface(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    for (int q = 0; q < 4; ++q) {
        SDL_Rect r{(q % 2) * size / 2, (q / 2) * size / 2, size / 2, size / 2};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, kQuadrant[q].r, kQuadrant[q].g, kQuadrant[q].b, 255));
    }
    return s;
}

// The flips swap texture coordinates and leave the corners alone, while mirror turns the quad's
// down edge the other way and leaves the coordinates alone. Positive degrees turn clockwise on
// screen, since y grows downwards.
struct QuadCase {
    const char* name;
    float w, h, degrees;
    bool flipU, flipV, mirror;
    uint8_t tintR, tintG, tintB;
};

TEST(SoftwareBlit, QuadsLandWhereTheirCornersAndTextureCoordinatesSay) {
    const QuadCase cases[] = {
        {"own size", 64, 64, 0, false, false, false, 255, 255, 255},
        {"scaled down", 48, 40, 0, false, false, false, 255, 255, 255},
        {"flipped by texture coordinates", 48, 48, 0, true, false, false, 255, 255, 255},
        {"upside down by its corners", 64, 64, 0, false, false, true, 255, 255, 255},
        {"half turn", 64, 64, 180, false, false, false, 255, 255, 255},
        {"turned", 60, 52, 30, false, false, false, 255, 255, 255},
        {"quarter turn, flipped", 50, 50, 90, false, true, false, 255, 255, 255},
        {"turned and mirrored", 56, 56, -40, false, false, true, 255, 255, 255},
        {"turned, tinted", 60, 60, 135.4f, true, false, false, 255, 255, 0},
    };
    auto backend = test::Offscreen(200, 200);
    ASSERT_TRUE(backend);
    SDL_Surface* surface = QuadrantSurface(64);
    const TextureId tex = backend->CreateTexture(surface);
    SDL_FreeSurface(surface);
    ASSERT_NE(tex, 0u);

    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float rad = c.degrees * 3.14159265f / 180.0f;
        // The quad is spanned by two edges from its first corner: ab along the width and ad along
        // the height, at right angles to it.
        const float abx = c.w * std::cos(rad), aby = c.w * std::sin(rad);
        const float side = c.mirror ? -1.0f : 1.0f;
        const float adx = -c.h * std::sin(rad) * side, ady = c.h * std::cos(rad) * side;
        // Steps back half of both edges from the centre (100.3, 99.6), so a 64 x 64 quad starts at
        // (68.3, 67.6). The fractions keep the corners off whole pixels.
        const float ax = 100.3f - (abx + adx) / 2, ay = 99.6f - (aby + ady) / 2;
        const float u0 = c.flipU ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = c.flipV ? 1.0f : 0.0f, v1 = 1.0f - v0;
        Vertex q[4];
        const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            q[k].x = ax + st[k][0] * abx + st[k][1] * adx;
            q[k].y = ay + st[k][0] * aby + st[k][1] * ady;
            q[k].r = c.tintR, q[k].g = c.tintG, q[k].b = c.tintB;
            q[k].u = u0 + st[k][0] * (u1 - u0);
            q[k].v = v0 + st[k][1] * (v1 - v0);
        }
        DrawList list;
        list.AddQuad(tex, q);
        // The first frame draws uncached; a turn is cached from the second.
        for (int frame = 1; frame <= 3; ++frame) {
            backend->Clear({0, 0, 0, 1});
            backend->Draw(list);
            // Drawn but not read: frame 1 shows the uncached path and frame 3 the cached one, and
            // both have to give the same colours.
            if (frame == 2) continue;
            PixelImage img;
            ASSERT_TRUE(backend->ReadPixels(img));
            for (float s : {0.25f, 0.75f})
                for (float t : {0.25f, 0.75f}) {
                    // Samples the middle of each quadrant. Even in the 40 px high case that is 10
                    // px from the nearest colour change, so rounding or a softened edge cannot
                    // pick up a neighbour.
                    const int x = static_cast<int>(ax + s * abx + t * adx),
                              y = static_cast<int>(ay + s * aby + t * ady);
                    const float u = u0 + s * (u1 - u0), v = v0 + t * (v1 - v0);
                    // Finds the expected colour from the texture coordinates rather than the
                    // screen position. With flipU, the left sample s = 0.25 gives u = 0.75, so
                    // index 1 (green) is wanted at the top left.
                    const Rgb want = kQuadrant[(u < 0.5f ? 0 : 1) + (v < 0.5f ? 0 : 2)];
                    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
                    // The tint multiplies the texture colour: under (255, 255, 0) the white
                    // quadrant turns yellow and the blue one black. The tolerance of 40 leaves
                    // room for filtering.
                    EXPECT_NEAR(p[0], want.r * c.tintR / 255, 40)
                        << "frame " << frame << " at " << s << "," << t;
                    EXPECT_NEAR(p[1], want.g * c.tintG / 255, 40)
                        << "frame " << frame << " at " << s << "," << t;
                    EXPECT_NEAR(p[2], want.b * c.tintB / 255, 40)
                        << "frame " << frame << " at " << s << "," << t;
                }
            // No corner is more than about 46 px from the centre, so pixel (5, 5) must keep the
            // cleared black.
            EXPECT_EQ(img.rgba[(5 * 200 + 5) * 4], 0) << "nothing outside the quad, frame " << frame;
        }
    }
}

// A quad that changes size every frame (a panel scaling in) is scaled by SDL as it goes; only a
// size drawn on consecutive frames gets a copy of its own.
TEST(SoftwareBlit, OnlySizesDrawnFrameAfterFrameAreKeptAsCopies) {
    auto backend = test::Offscreen(200, 200);
    ASSERT_TRUE(backend);
    SDL_Surface* surface = QuadrantSurface(64);
    const TextureId tex = backend->CreateTexture(surface);
    SDL_FreeSurface(surface);
    // Each call is one whole frame with a single upright quad at (10, 10), so consecutive calls
    // count as consecutive frames.
    auto drawAt = [&](float size) {
        Vertex q[4];
        const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            q[k].x = 10 + st[k][0] * size;
            q[k].y = 10 + st[k][1] * size;
            q[k].u = st[k][0];
            q[k].v = st[k][1];
        }
        DrawList list;
        list.AddQuad(tex, q);
        backend->Clear({0, 0, 0, 1});
        backend->Draw(list);
    };
    // Sizes run 20, 25, up to 165 with no repeat, so no size is seen on two frames in a row.
    for (int frame = 0; frame < 30; ++frame) drawAt(20.0f + 5.0f * frame);
    EXPECT_EQ(backend->copyBytes(), 0u) << "a scale tween leaves no copies behind";
    for (int frame = 0; frame < 3; ++frame) drawAt(100.0f);
    // One 100 x 100 copy at 4 bytes a pixel, 40000 bytes: the third frame reuses it instead of
    // adding another.
    EXPECT_EQ(backend->copyBytes(), 100u * 100u * 4u);
}

}  // namespace
}  // namespace vk
