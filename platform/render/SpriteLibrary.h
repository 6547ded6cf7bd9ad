#pragma once
// Sprites and atlases by name. The manifest assets/Sprites/sprites.json lists
//   {"sprites":  [{"name", "file", "pivot": [x, y], "ppu": 100, "border": [l, b, r, t]}],
//    "atlases":  [{"name", "sprites": {"generic name": "sprite name"}}]}
// (pivot, ppu and border optional). With "pivotOrigin": "top-left, ..." pivots are read from the
// top-left corner, y down, and "slice": [l, t, r, b] may stand for "border". A name the manifest does not
// list is looked up as Sprites/<name>.svg, then Sprites/<name>.png, with a centred pivot and 100 pixels per
// unit.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

namespace vk {

class RenderBackend;
struct ResolvedManifest;
struct SpriteImage;

class SpriteLibrary {
public:
    explicit SpriteLibrary(RenderBackend* backend = nullptr) : backend_(backend) {}
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Switching back ends drops every texture; they are made again on demand.
    void SetBackend(RenderBackend* backend);

    // Reads a manifest (read once on first use when not called). False, with an error naming the
    // file, when it is missing or malformed; bad entries are skipped and named.
    bool LoadManifest(const std::string& resourcePath = "Sprites/sprites.json");
    // Adds or replaces a sprite; false (logged) when its file cannot be found or read.
    bool Define(const SpriteDef& def);

    // Null, with one warning per name, when there is no such sprite.
    const Sprite* Find(const std::string& name);
    SpriteAtlas* FindAtlas(const std::string& name);
    SpriteAtlas& DefineAtlas(const std::string& name);

    // The texture for drawing `sprite` at `pixelsPerSpritePixel` device pixels per sprite pixel.
    // SVG sprites get a texture at least that sharp (in half-octave steps), PNG sprites their only one.
    TextureId Texture(const Sprite& sprite, float pixelsPerSpritePixel);

    // Images rasterised so far (SVG renders and PNG loads).
    int rasterizations() const { return rasterizations_; }
    size_t textureCount() const;

    // Counts frames, for telling which textures are still drawn.
    void EndFrame() { ++frame_; }
    // Frees the textures not asked for in the last `frames` frames (a scene that is gone, sizes a
    // tween passed through); they are made again if drawn again. Failed images stay remembered.
    void DropUnused(long long frames);

private:
    void EnsureManifest();
    Sprite* Put(const SpriteDef& def, const SpriteImage& image);
    SpriteAtlas& AtlasSlot(const std::string& name);
    // Fills in a manifest's atlas of that name on first use (nothing when none is pending).
    void TakeAtlasFromManifest(const std::string& name);
    TextureId Rasterise(Sprite& sprite, float scale);

    RenderBackend* backend_;
    long long frame_ = 0;
    bool manifestTried_ = false;
    std::shared_ptr<const ResolvedManifest> manifest_;  // its sprites are made on first use
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::set<std::string> missing_;
    std::map<std::string, std::unique_ptr<SpriteAtlas>> atlases_;
    std::vector<bool> atlasTaken_;  // which of manifest_'s atlases are filled in
    int rasterizations_ = 0;
};

// The size an SVG document declares (width/height attributes, else its viewBox), in pixels.
bool SvgDeclaredSize(const std::string& svgText, int& width, int& height);

}  // namespace vk
