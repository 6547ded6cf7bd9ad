/*
 * Checks sprites from their definition to the pixels they produce: the quads a draw mode builds,
 * the bounds a renderer reports, how manifests are read, and when textures are made, reused and
 * freed. Each test writes small SVG files and manifests into a temporary resource folder, then
 * works at the level it needs: a bare library, a painter filling a draw list, or a full runtime
 * with an off-screen back end. Geometry is compared through vertex coordinates and the final look
 * through pixels read back. Files must be written before the library first looks for them.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// The folder is a fixture member, so it is ready before the test body starts and outlives the
// runtimes and libraries declared there.
struct SpriteDrawingTest : ::testing::Test {
    SpriteFolder folder;
};

// Distinct vertex coordinates (rounded to 1/100) of what was drawn.
std::set<float> Xs(const DrawList& list) {
    // Rounding lets the sets be compared exactly in spite of float noise, and an edge shared by
    // neighbouring quads is counted once.
    std::set<float> out;
    for (const Vertex& v : list.vertices()) out.insert(std::round(v.x * 100) / 100);
    return out;
}
std::set<float> Ys(const DrawList& list) {
    std::set<float> out;
    for (const Vertex& v : list.vertices()) out.insert(std::round(v.y * 100) / 100);
    return out;
}

}  // namespace

TEST_F(SpriteDrawingTest, TiledAndSlicedDrawingCoverTheRectangleAtTheSpritesOwnScale) {
    folder.Svg("tile", 10, 10, "#808080");
    folder.Svg("frame", 30, 30, "#808080");
    // Declared before the library and the text cache, which hold plain pointers to it, so that it
    // is destroyed after them.
    auto backend = Offscreen(64, 64);
    SpriteLibrary sprites(backend.get());
    TextCache text(backend.get());
    SpriteDef frame;
    frame.name = "frame";
    frame.file = "Sprites/frame.svg";
    // Cuts the 30 px image into nine cells of 10 x 10.
    frame.border[0] = frame.border[1] = frame.border[2] = frame.border[3] = 10;
    ASSERT_TRUE(sprites.Define(frame));

    // Expected geometry for one draw. A 25-unit row of 10-unit tiles needs two full tiles and a
    // half one, hence 3 quads and a last u of 0.5. At 12 units wide, the borders of 10 + 10 are
    // scaled by 12 / 20 to 6 each. The tiled frame has a centre 25 wide, cut into 10, 10 and 5;
    // with the borders that makes 5 columns by 3 rows, 15 quads.
    struct Case {
        const char* sprite;
        SpriteDrawMode mode;
        Rect rect;
        size_t quads;
        std::set<float> xs, ys;
        float lastU;  // right edge of the last quad's texture range
    };
    // One local unit per sprite pixel, so a 10 px tile is 10 units.
    for (const Case& c : std::vector<Case>{
             {"tile", SpriteDrawMode::Tiled, {0, 0, 25, 10}, 3, {0, 10, 20, 25}, {0, 10}, 0.5f},
             {"tile", SpriteDrawMode::Tiled, {0, 0, 20, 15}, 4, {0, 10, 20}, {0, 10, 15}, 1.0f},
             {"tile", SpriteDrawMode::Simple, {0, 0, 25, 10}, 1, {0, 25}, {0, 10}, 1.0f},
             {"frame", SpriteDrawMode::Sliced, {0, 0, 100, 50}, 9, {0, 10, 90, 100}, {0, 10, 40, 50}, 1.0f},
             // Borders wider than the rectangle shrink together; the middle column vanishes.
             {"frame", SpriteDrawMode::Sliced, {0, 0, 12, 50}, 6, {0, 6, 12}, {0, 10, 40, 50}, 1.0f},
             // A tiled sliced sprite repeats its 10-unit centre between the borders.
             {"frame",
              SpriteDrawMode::Tiled,
              {0, 0, 45, 30},
              15,
              {0, 10, 20, 30, 35, 45},
              {0, 10, 20, 30},
              1.0f},
         }) {
        DrawList list;
        Painter p(list, sprites, text, true);
        SpriteDrawOptions o;
        o.mode = c.mode;
        o.unitsPerPixel = 1.0f;
        ASSERT_TRUE(p.DrawSprite(c.sprite, c.rect, Color::White(), o));
        // Each quad is two triangles, so six indices.
        EXPECT_EQ(list.indices().size(), c.quads * 6) << c.sprite << " " << SpriteDrawModeName(c.mode);
        EXPECT_EQ(Xs(list), c.xs) << c.sprite << " " << SpriteDrawModeName(c.mode) << " " << c.rect.width;
        EXPECT_EQ(Ys(list), c.ys) << c.sprite << " " << SpriteDrawModeName(c.mode) << " " << c.rect.height;
        if (c.mode == SpriteDrawMode::Tiled && std::string(c.sprite) == "tile") {
            // The last quad's four vertices end the list, and their largest u tells how much of
            // the image that quad shows.
            float maxU = 0;
            for (int k = 0; k < 4; ++k)
                maxU = std::max(maxU, list.vertices()[list.vertices().size() - 1 - k].u);
            EXPECT_NEAR(maxU, c.lastU, 1e-4f) << "a cut tile shows only its part of the image";
        }
    }
}

TEST_F(SpriteDrawingTest, SpriteRendererBoundsFollowModeSizePivotAndFlip) {
    folder.Svg("tile", 10, 20, "#808080");
    folder.Write("Sprites/sprites.json",
                 R"({"pivotOrigin": "top-left, x right, y down",
                     "sprites": [{"name": "feet", "file": "tile.svg", "pivot": [0.25, 1.0], "ppu": 10}]})");
    Runtime runtime;
    // Bounds are relative to the pivot. Simple mode ignores size and uses pixels over pixels per
    // unit: feet is 10 x 20 px at 10, so 1 x 2 units. The other modes use size: 4 wide with the
    // pivot at 0.25 spans -1 to 3, and flipX mirrors that to -3 to 1.
    struct Case {
        const char* sprite;
        SpriteDrawMode mode;
        Vector2 size;
        bool flipX;
        Rect bounds;
    };
    for (const Case& c : std::vector<Case>{
             {"tile", SpriteDrawMode::Simple, {5, 5}, false, {-0.05f, -0.1f, 0.1f, 0.2f}},  // 100 px per unit
             {"tile", SpriteDrawMode::Tiled, {2.5f, 1}, false, {-1.25f, -0.5f, 2.5f, 1}},
             {"tile", SpriteDrawMode::Sliced, {3, 2}, false, {-1.5f, -1, 3, 2}},
             // The manifest's pivot is on the bottom edge (read from the top-left): the feet.
             {"feet", SpriteDrawMode::Simple, {1, 1}, false, {-0.25f, 0, 1, 2}},
             {"feet", SpriteDrawMode::Tiled, {4, 1}, false, {-1, 0, 4, 1}},
             {"feet", SpriteDrawMode::Tiled, {4, 1}, true, {-3, 0, 4, 1}},  // mirrored about the pivot
         }) {
        auto* s = runtime.CreateObject("s")->AddComponent<SpriteRenderer>();
        s->sprite = c.sprite;
        s->drawMode = c.mode;
        s->size = c.size;
        s->flipX = c.flipX;
        Rect b;
        // Asked without a single tick, so bounds must follow from the current fields and not from
        // a drawn frame.
        ASSERT_TRUE(s->GetBounds(b)) << c.sprite;
        EXPECT_NEAR(b.x, c.bounds.x, 1e-4f) << c.sprite << " " << SpriteDrawModeName(c.mode);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-4f) << c.sprite << " " << SpriteDrawModeName(c.mode);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-4f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-4f);
    }
}

TEST_F(SpriteDrawingTest, ManifestPivotsAndSlicesFromTheTopLeftAreTurnedIntoTheEnginesForm) {
    folder.Svg("a", 10, 10, "#808080");
    folder.Write("Sprites/sprites.json", R"({"pivotOrigin": "top-left, x right, y down",
        "sprites": [{"name": "a", "file": "a.svg", "pivot": [0.25, 0.9], "slice": [1, 2, 3, 4]},
                    {"name": "b", "file": "Sprites/a.svg", "border": [1, 2, 3, 4]}]})");
    // Reading a manifest needs no back end, as nothing is rasterised here.
    SpriteLibrary lib;
    // Has to be in place before the manifest is read, because the last check wants no log line
    // from loading it.
    LogCapture log;
    ASSERT_TRUE(lib.LoadManifest());
    const Sprite* a = lib.Find("a");
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->pivot().x, 0.25f, 1e-6f);
    EXPECT_NEAR(a->pivot().y, 0.1f, 1e-6f) << "0.9 down from the top is 0.1 up from the bottom";
    EXPECT_EQ((std::vector<float>{a->border()[0], a->border()[1], a->border()[2], a->border()[3]}),
              (std::vector<float>{1, 4, 3, 2}))
        << "slice is left, top, right, bottom; border is left, bottom, right, top";
    const Sprite* b = lib.Find("b");
    ASSERT_TRUE(b) << "files may also be written as resource paths";
    // The border key is already in the engine's order and is taken as written; only slice has its
    // top and bottom swapped, even though both entries share one manifest.
    EXPECT_EQ((std::vector<float>{b->border()[0], b->border()[1], b->border()[2], b->border()[3]}),
              (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(log.Lines().size(), 0u);
}

// Pixels, not bookkeeping: a sprite stretched from a small raster would blur its hard edge, and
// a tiled one drawn as one stretched image would lose its stripes.
TEST_F(SpriteDrawingTest, SvgIsRasterisedAtTheSizeDrawnAndTilesRepeat) {
    folder.Svg("halves", 4, 4, "#000000", "#ffffff");
    folder.Svg("stripe", 10, 10, "#000000", "#ffffff");
    Screen::SetSize(200, 100);
    Runtime runtime;
    Renderer& r = runtime.Add(std::make_unique<Renderer>(Offscreen(200, 100)));
    // The layer captures this by reference, so a new value takes effect at the next tick.
    float width = 160;
    r.AddScreenLayer(0, [&](Painter& p) {
        // The painter's y goes up from the bottom of the screen, while the image read back counts
        // rows from the top.
        p.DrawSprite("halves", {0, 40, width, 60}, Color::White());
        SpriteDrawOptions tiled;
        tiled.mode = SpriteDrawMode::Tiled;
        tiled.unitsPerPixel = 1.0f;
        p.DrawSprite("stripe", {0, 0, 60, 10}, Color::White(), tiled);
    });
    runtime.Tick(0.02f);
    PixelImage img;
    ASSERT_TRUE(r.ReadPixels(img));
    // Rows from the top: the halves sprite covers y 0..59, the stripes 90..99.
    EXPECT_LT(img.At(77, 30).r, 0.1f) << "just left of the middle is still black";
    // The edge lies at x = 80. Stretched from 4 px to 160, one source pixel would cover 40 on
    // screen, and the blur would reach well past these samples 3 px to either side.
    EXPECT_GT(img.At(83, 30).r, 0.9f) << "just right of it is already white";
    // Each 10 px tile is black for 5 px and then white for 5. One stretched image would change
    // colour only at x = 30, so 42 and 52 would be white.
    for (int x : {2, 12, 22, 42, 52}) EXPECT_LT(img.At(x, 95).r, 0.1f) << x;
    for (int x : {7, 17, 27, 47, 57}) EXPECT_GT(img.At(x, 95).r, 0.9f) << x;
    EXPECT_LT(img.At(100, 95).r, 0.1f) << "nothing drawn past the tiled rectangle";

    const int rasters = r.stats().spriteRasterizations;
    // One raster for each of the two sprites; the six tiles share theirs.
    EXPECT_EQ(rasters, 2);
    for (int i = 0; i < 5; ++i) runtime.Tick(0.02f);
    EXPECT_EQ(r.stats().spriteRasterizations, rasters) << "the same size reuses its texture";
    width = 640;  // four times larger: a sharper raster is made once
    runtime.Tick(0.02f);
    // The second tick at the new width proves that the larger raster is kept and not made again
    // each frame.
    runtime.Tick(0.02f);
    EXPECT_EQ(r.stats().spriteRasterizations, rasters + 1);
}

TEST_F(SpriteDrawingTest, AMissingSpriteIsLoggedOnceAndTheRestStillDraws) {
    folder.Svg("tile", 10, 10, "#ff0000");
    Screen::SetSize(100, 100);
    Runtime runtime;
    Renderer& r = runtime.Add(std::make_unique<Renderer>(Offscreen(100, 100)));
    runtime.CreateObject("cam")->AddComponent<Camera>()->backgroundColor = Color::Black();
    runtime.CreateObject("ghost")->AddComponent<SpriteRenderer>()->sprite = "no_such_sprite";
    auto* real = runtime.CreateObject("real")->AddComponent<SpriteRenderer>();
    real->sprite = "tile";
    // Tiled mode makes size count: 2 x 2 units around the origin cover the centre pixel sampled
    // below, where the plain 10 px image would be only 0.1 units wide.
    real->drawMode = SpriteDrawMode::Tiled;
    real->size = {2, 2};
    LogCapture log;
    // Several frames, so that a warning repeated on each draw would show in the count.
    for (int i = 0; i < 3; ++i) runtime.Tick(0.02f);
    EXPECT_EQ(log.Count("Sprite not found: no_such_sprite"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprite not found: no_such_sprite"));
    PixelImage img;
    ASSERT_TRUE(r.ReadPixels(img));
    EXPECT_GT(img.At(50, 50).r, 0.9f) << "the sprite that exists is drawn";
    Rect b;
    // A sprite that cannot be found has no bounds, and false is the only sign of it.
    EXPECT_FALSE(runtime.Find("ghost")->GetComponent<SpriteRenderer>()->GetBounds(b));
}

// A scene change frees the textures of sprites no longer drawn, and only those: a sprite still on
// screen keeps its texture, and one drawn again later is made again.
TEST_F(SpriteDrawingTest, TexturesNotDrawnForAWhileAreFreedAndMadeAgainWhenNeeded) {
    folder.Svg("gone", 20, 20, "#ff0000");
    folder.Svg("kept", 20, 20, "#00ff00");
    auto backend = Offscreen(64, 64);
    SpriteLibrary sprites(backend.get());
    const Sprite* gone = sprites.Find("gone");
    const Sprite* kept = sprites.Find("kept");
    ASSERT_TRUE(gone && kept);
    const TextureId goneFirst = sprites.Texture(*gone, 1.0f);
    ASSERT_NE(goneFirst, 0u);
    // Textures are kept per sprite and size, so this adds a second one for the same sprite and the
    // total becomes three.
    sprites.Texture(*gone, 3.0f);  // a second size, as a tween passes through
    const TextureId keptId = sprites.Texture(*kept, 1.0f);
    ASSERT_EQ(sprites.textureCount(), 3u);

    for (int frame = 0; frame < 10; ++frame) {
        // Asking for a texture marks it as used in the current frame, and EndFrame moves on to the
        // next. After ten rounds kept is fresh, while both textures of gone have been idle for ten
        // frames.
        sprites.Texture(*kept, 1.0f);
        sprites.EndFrame();
    }
    sprites.DropUnused(20);
    EXPECT_EQ(sprites.textureCount(), 3u) << "nothing is dropped before its time";
    // Ten idle frames are under the limit of 20 but over 5, so this call drops both sizes of gone.
    sprites.DropUnused(5);
    EXPECT_EQ(sprites.textureCount(), 1u);
    // The same id shows that the texture survived; a new one would mean it had been freed and made
    // again.
    EXPECT_EQ(sprites.Texture(*kept, 1.0f), keptId);

    const int before = sprites.rasterizations();
    const TextureId goneAgain = sprites.Texture(*gone, 1.0f);
    EXPECT_NE(goneAgain, 0u);
    EXPECT_EQ(sprites.rasterizations(), before + 1) << "a freed texture is made again when drawn";
    PixelImage img;
    DrawList list;
    Vertex q[4];
    const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        q[k].x = 10 + st[k][0] * 20;
        q[k].y = 10 + st[k][1] * 20;
        q[k].u = st[k][0];
        q[k].v = st[k][1];
    }
    // Draws the remade texture straight through the back end, because a valid id alone does not
    // prove that it holds the image.
    list.AddQuad(goneAgain, q);
    backend->Clear({0, 0, 0, 1});
    backend->Draw(list);
    ASSERT_TRUE(backend->ReadPixels(img));
    // Pixel (20, 20) is the middle of the quad, which spans 10 to 30 both ways; 64 is the image
    // width and 4 the bytes per pixel.
    const uint8_t* p = &img.rgba[(20 * 64 + 20) * 4];
    EXPECT_GT(p[0], 200);
    EXPECT_LT(p[1], 50);
}

// A manifest's atlases are filled in when first asked for; the result must be what reading them at
// once gives: later listings win, an atlas defined before keeps its other names, and a manifest read
// later wins over one read earlier even where the earlier one's atlas was never asked for.
TEST_F(SpriteDrawingTest, ManifestAtlasesMergeInTheOrderTheyWereRead) {
    folder.Svg("a", 10, 10, "#808080");
    folder.Write("Sprites/sprites.json", R"({"sprites": [{"name": "a", "file": "a.svg"}],
        "atlases": [{"name": "w1", "sprites": {"head": "a1", "body": "b1"}},
                    {"name": "w2", "sprites": {"head": "a2"}},
                    {"name": "w1", "sprites": {"body": "b1x"}}]})");
    folder.Write("Sprites/later.json", R"({"sprites": [],
        "atlases": [{"name": "w1", "sprites": {"head": "c1"}}]})");
    SpriteLibrary lib;
    lib.DefineAtlas("w1").Set("hat", "h0");
    // Defining w1 again must return the existing atlas: a fresh one would lose hat, which is
    // expected below.
    lib.DefineAtlas("w1").Set("head", "h0");
    ASSERT_TRUE(lib.LoadManifest());
    // No atlas is asked for between the two loads, so the entries of both manifests are still
    // waiting and must be applied in reading order. For w1, head goes from h0 to a1 to c1.
    ASSERT_TRUE(lib.LoadManifest("Sprites/later.json"));
    struct Case {
        const char* atlas;
        const char* generic;
        const char* sprite;
    };
    for (const Case& c : std::vector<Case>{
             {"w1", "hat", "h0"},    // defined before, listed by no manifest
             {"w1", "body", "b1x"},  // the second listing in the first manifest
             {"w1", "head", "c1"},   // the later manifest
             {"w2", "head", "a2"},
             {"w2", "body", ""},
         }) {
        const SpriteAtlas* atlas = lib.FindAtlas(c.atlas);
        ASSERT_TRUE(atlas) << c.atlas;
        // A name an atlas does not list is not borrowed from another: w2 has no body, although w1
        // does.
        EXPECT_EQ(atlas->SpriteNameFor(c.generic), c.sprite) << c.atlas << " " << c.generic;
    }
    // Asking for an unknown atlas returns null and, unlike DefineAtlas, does not create one.
    EXPECT_EQ(lib.FindAtlas("w3"), nullptr);
}
