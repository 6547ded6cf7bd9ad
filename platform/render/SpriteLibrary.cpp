#include "platform/render/SpriteLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <unordered_set>

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderBackend.h"

namespace vk {

namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool EndsWith(const std::string& s, const char* suffix) {
    const std::string t(suffix);
    if (s.size() < t.size()) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - t.size() + i])) != t[i]) return false;
    return true;
}

// Reads a length attribute in px (or unitless); other units are not pixel sizes.
bool ParsePixels(const std::string& tag, const char* attribute, double& out) {
    // Compiled once per thread and attribute: every runtime reads the manifest (tests, solver workers).
    thread_local std::map<std::string, std::regex> compiled;
    auto it = compiled.find(attribute);
    if (it == compiled.end())
        it = compiled
                 .emplace(attribute, std::regex(std::string("\\s") + attribute +
                                                "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']"))
                 .first;
    const std::regex& re = it->second;
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return false;
    out = std::atof(m[1].str().c_str());
    return out > 0;
}

}  // namespace

// SDL_image has no way to ask an SVG its size without rasterising it at full size, which takes
// long for screen-sized art; the root element states it.
bool SvgDeclaredSize(const std::string& text, int& width, int& height) {
    const size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    const size_t end = text.find('>', start);
    if (end == std::string::npos) return false;
    const std::string tag = text.substr(start, end - start);
    double w = 0, h = 0;
    if (!ParsePixels(tag, "width", w) || !ParsePixels(tag, "height", h)) {
        thread_local const std::regex box(
            "viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
        std::smatch m;
        if (!std::regex_search(tag, m, box)) return false;
        w = std::atof(m[1].str().c_str());
        h = std::atof(m[2].str().c_str());
    }
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
    return width > 0 && height > 0;
}

SpriteLibrary::~SpriteLibrary() {
    SetBackend(nullptr);
}

void SpriteLibrary::SetBackend(RenderBackend* backend) {
    for (auto& [name, s] : sprites_) {
        if (!s) continue;
        if (backend_)
            for (auto& r : s->rasters_) backend_->DestroyTexture(r.texture);
        s->rasters_.clear();
    }
    backend_ = backend;
}

size_t SpriteLibrary::textureCount() const {
    size_t n = 0;
    for (auto& [name, s] : sprites_)
        if (s) n += s->rasters_.size();
    return n;
}

void SpriteLibrary::EnsureManifest() {
    if (manifestTried_) return;
    manifestTried_ = true;
    if (Resources::Exists("Sprites/sprites.json")) LoadManifest("Sprites/sprites.json");
}

// Outside an anonymous namespace: SpriteLibrary.h names the resolved manifest and its images.
// A manifest as read from its file: what loading it does, in order (an entry to define or a line
// to log). Shared by every library in the process.
struct ManifestStep {
    SpriteDef def;
    std::string error;  // logged instead of defining when set
};
struct ManifestAtlas {
    std::string name;
    std::vector<std::pair<std::string, std::string>> sprites;
    std::string error;
};
struct ParsedManifest {
    bool found = false;
    std::vector<ManifestStep> steps;
    std::vector<ManifestAtlas> atlases;
};

static std::shared_ptr<const ParsedManifest> ParseManifest(const std::string& resourcePath) {
    auto out = std::make_shared<ParsedManifest>();
    auto text = Resources::LoadText(resourcePath);
    if (!text) return out;
    out->found = true;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        out->steps.push_back({{}, "Sprite manifest is not valid JSON: " + resourcePath});
        return out;
    }
    const std::string folder = std::filesystem::path(resourcePath).parent_path().string();
    // The art is drawn with pivots measured from the top-left, y down (as the manifest says in
    // "pivotOrigin"); the engine's pivots count from the bottom-left, y up.
    bool topLeft = false;
    if (auto o = doc.find("pivotOrigin"); o != doc.end() && o->is_string())
        topLeft = o->get<std::string>().rfind("top-left", 0) == 0;
    if (auto it = doc.find("sprites"); it != doc.end() && it->is_array()) {
        for (const auto& e : *it) {
            SpriteDef def;
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
                !e["file"].is_string()) {
                out->steps.push_back(
                    {{}, resourcePath + ": a sprite entry needs a name and a file: " + e.dump()});
                continue;
            }
            def.name = e["name"].get<std::string>();
            const std::string file = e["file"].get<std::string>();
            // Files are named relative to the manifest's folder, or as resource paths.
            def.file = folder.empty() ? file : folder + "/" + file;
            if (!Resources::Exists(def.file) && Resources::Exists(file)) def.file = file;
            if (auto p = e.find("pivot");
                p != e.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number())
                def.pivot = {(*p)[0].get<float>(),
                             topLeft ? 1.0f - (*p)[1].get<float>() : (*p)[1].get<float>()};
            if (auto p = e.find("ppu"); p != e.end() && p->is_number() && p->get<float>() > 0)
                def.pixelsPerUnit = p->get<float>();
            if (auto b = e.find("border"); b != e.end() && b->is_array() && b->size() == 4)
                for (int i = 0; i < 4; ++i)
                    if ((*b)[i].is_number()) def.border[i] = std::max(0.0f, (*b)[i].get<float>());
            // "slice" is the art's own form: left, top, right, bottom.
            if (auto b = e.find("slice"); b != e.end() && b->is_array() && b->size() == 4) {
                static constexpr int kToBorder[4] = {0, 3, 2, 1};
                for (int i = 0; i < 4; ++i)
                    if ((*b)[i].is_number()) def.border[kToBorder[i]] = std::max(0.0f, (*b)[i].get<float>());
            }
            out->steps.push_back({def, {}});
        }
    }
    if (auto it = doc.find("atlases"); it != doc.end() && it->is_array()) {
        for (const auto& a : *it) {
            ManifestAtlas atlas;
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("sprites") ||
                !a["sprites"].is_object()) {
                atlas.error =
                    resourcePath + ": an atlas entry needs a name and a sprites object: " + a.dump();
                out->atlases.push_back(std::move(atlas));
                continue;
            }
            atlas.name = a["name"].get<std::string>();
            for (auto& [generic, actual] : a["sprites"].items())
                if (actual.is_string()) atlas.sprites.emplace_back(generic, actual.get<std::string>());
            out->atlases.push_back(std::move(atlas));
        }
    }
    return out;
}

// An image file as a sprite needs it: where it is, its bytes and its native size. Null (logged)
// when it cannot be found or read.
struct SpriteImage {
    std::string path;
    bool vector = false;
    int width = 0, height = 0;
    std::shared_ptr<const std::string> data;
};

// `name` only names the sprite in messages; the image is the file's.
static std::shared_ptr<const SpriteImage> ReadSpriteImage(const std::string& name, const std::string& file) {
    auto path = Resources::Resolve(file);
    if (!path) {
        Log::Error("Sprite '" + name + "': image not found: " + file);
        return nullptr;
    }
    auto img = std::make_shared<SpriteImage>();
    img->path = *path;
    img->vector = EndsWith(*path, ".svg");
    auto data = std::make_shared<std::string>();
    if (!ReadFile(*path, *data)) {
        Log::Error("Sprite '" + name + "': image could not be read: " + *path);
        return nullptr;
    }
    bool sized = img->vector && SvgDeclaredSize(*data, img->width, img->height);
    if (!sized) {
        SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
        SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surface) {
            Log::Error("Sprite '" + name + "': not a readable image: " + *path + " (" + IMG_GetError() + ")");
            return nullptr;
        }
        img->width = surface->w;
        img->height = surface->h;
        SDL_FreeSurface(surface);
    }
    img->data = std::move(data);
    return img;
}

// A manifest with its images looked up: built once per process, so a fresh library (every
// runtime has one) takes the manifest without defining its sprites one by one; a sprite is made
// when it is first asked for. What the first reading logged is logged again by every library.
struct ResolvedManifest {
    bool found = false;
    bool ok = true;
    struct Entry {
        SpriteDef def;
        std::shared_ptr<const SpriteImage> image;
    };
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> byName;  // the last entry of each name wins
    // Names listed whose image could not be read: named once, at the reading, not again on use.
    std::unordered_set<std::string> unreadable;
    std::vector<ManifestAtlas> atlases;
};

static std::shared_ptr<const ResolvedManifest> ResolveManifest(const std::string& resourcePath) {
    auto manifest = AssetCache::Get<ParsedManifest>("sprite-manifest", resourcePath,
                                                    [&] { return ParseManifest(resourcePath); });
    auto out = std::make_shared<ResolvedManifest>();
    out->found = manifest->found;
    if (!manifest->found) return out;
    for (const ManifestStep& step : manifest->steps) {
        if (!step.error.empty()) {
            Log::Error(step.error);
            out->ok = false;
            continue;
        }
        const SpriteDef& def = step.def;
        auto img = AssetCache::Get<SpriteImage>("sprite-image", def.file + '\n' + def.name,
                                                [&] { return ReadSpriteImage(def.name, def.file); });
        if (!img) {
            out->unreadable.insert(def.name);
            out->ok = false;
            continue;
        }
        out->unreadable.erase(def.name);
        out->byName[def.name] = out->entries.size();
        out->entries.push_back({def, std::move(img)});
    }
    for (const ManifestAtlas& a : manifest->atlases) {
        if (!a.error.empty()) {
            Log::Error(a.error);
            out->ok = false;
            continue;
        }
        out->atlases.push_back(a);
    }
    return out;
}

bool SpriteLibrary::LoadManifest(const std::string& resourcePath) {
    ContentLoad content;
    manifestTried_ = true;
    auto manifest = AssetCache::Get<ResolvedManifest>("sprite-manifest-resolved", resourcePath,
                                                      [&] { return ResolveManifest(resourcePath); });
    if (!manifest->found) {
        Log::Error("Sprite manifest not found: " + resourcePath);
        return false;
    }
    // The manifest's entries replace sprites defined before it (a fresh library has none).
    if (!sprites_.empty() || !missing_.empty())
        for (const auto& [name, index] : manifest->byName) {
            if (auto old = sprites_.find(name); old != sprites_.end()) {
                if (old->second && backend_)
                    for (auto& r : old->second->rasters_) backend_->DestroyTexture(r.texture);
                sprites_.erase(old);
            }
            missing_.erase(name);
        }
    missing_.insert(manifest->unreadable.begin(), manifest->unreadable.end());
    // An earlier manifest's atlases go in first, so this one's entries still win.
    if (manifest_)
        for (size_t i = 0; i < atlasTaken_.size(); ++i) TakeAtlasFromManifest(manifest_->atlases[i].name);
    manifest_ = manifest;
    // Its atlases are filled in when first asked for: a level asks for one or two of them.
    atlasTaken_.assign(manifest->atlases.size(), false);
    return manifest->ok;
}

bool SpriteLibrary::Define(const SpriteDef& def) {
    // The image is read once per process; the message names the sprite that first asked for it.
    ContentLoad content;
    auto img = AssetCache::Get<SpriteImage>("sprite-image", def.file + '\n' + def.name,
                                            [&] { return ReadSpriteImage(def.name, def.file); });
    if (!img) return false;
    Put(def, *img);
    return true;
}

Sprite* SpriteLibrary::Put(const SpriteDef& def, const SpriteImage& img) {
    auto s = std::make_unique<Sprite>();
    s->def_ = def;
    if (s->def_.pixelsPerUnit <= 0) s->def_.pixelsPerUnit = 100.0f;
    s->path_ = img.path;
    s->vector_ = img.vector;
    s->data_ = img.data;
    s->width_ = img.width;
    s->height_ = img.height;
    if (auto old = sprites_.find(def.name); old != sprites_.end() && old->second && backend_)
        for (auto& r : old->second->rasters_) backend_->DestroyTexture(r.texture);
    missing_.erase(def.name);
    auto& slot = sprites_[def.name];
    slot = std::move(s);
    return slot.get();
}

const Sprite* SpriteLibrary::Find(const std::string& name) {
    EnsureManifest();
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    if (manifest_)
        if (auto it = manifest_->byName.find(name); it != manifest_->byName.end()) {
            const auto& entry = manifest_->entries[it->second];
            return Put(entry.def, *entry.image);
        }
    if (name.empty() || missing_.count(name)) return nullptr;
    for (const char* ext : {".svg", ".png"}) {
        const std::string file = "Sprites/" + name + ext;
        if (Resources::Exists(file)) {
            SpriteDef def;
            def.name = name;
            def.file = file;
            if (Define(def)) return sprites_[name].get();
            break;
        }
    }
    Log::Warning("Sprite not found: " + name);
    missing_.insert(name);
    return nullptr;
}

SpriteAtlas* SpriteLibrary::FindAtlas(const std::string& name) {
    EnsureManifest();
    TakeAtlasFromManifest(name);
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second.get();
}

SpriteAtlas& SpriteLibrary::DefineAtlas(const std::string& name) {
    TakeAtlasFromManifest(name);
    return AtlasSlot(name);
}

SpriteAtlas& SpriteLibrary::AtlasSlot(const std::string& name) {
    auto& slot = atlases_[name];
    if (!slot) slot = std::make_unique<SpriteAtlas>(*this, name);
    return *slot;
}

void SpriteLibrary::TakeAtlasFromManifest(const std::string& name) {
    for (size_t i = 0; i < atlasTaken_.size(); ++i) {
        const ManifestAtlas& a = manifest_->atlases[i];
        if (atlasTaken_[i] || a.name != name) continue;
        atlasTaken_[i] = true;
        SpriteAtlas& atlas = AtlasSlot(a.name);
        for (const auto& [generic, actual] : a.sprites) atlas.Set(generic, actual);
    }
}

TextureId SpriteLibrary::Texture(const Sprite& constSprite, float need) {
    if (!backend_) return 0;
    Sprite& s = const_cast<Sprite&>(constSprite);
    if (!s.vector_) {
        if (s.rasters_.empty()) return Rasterise(s, 1.0f);
        s.rasters_.front().lastUsed = frame_;
        return s.rasters_.front().texture;
    }
    need = std::max(need, 1.0f / 64.0f);
    // Big enough, and not so big that minifying it would alias.
    Sprite::Raster* best = nullptr;
    for (auto& r : s.rasters_)
        if (r.scale >= need * 0.999f && r.scale <= need * 2.01f && (!best || r.scale < best->scale))
            best = &r;
    if (best) {
        best->lastUsed = frame_;
        return best->texture;
    }
    float scale = std::pow(2.0f, std::ceil(std::log2(need) * 2.0f - 1e-4f) / 2.0f);
    const float maxSide = static_cast<float>(backend_->maxTextureSize());
    const float largest = static_cast<float>(std::max(s.width_, s.height_));
    if (largest * scale > maxSide) scale = maxSide / largest;
    for (auto& r : s.rasters_)
        if (std::fabs(r.scale - scale) < 1e-4f) {  // capped at the largest size
            r.lastUsed = frame_;
            return r.texture;
        }
    return Rasterise(s, scale);
}

TextureId SpriteLibrary::Rasterise(Sprite& s, float scale) {
    SDL_RWops* rw = SDL_RWFromConstMem(s.data_->data(), static_cast<int>(s.data_->size()));
    SDL_Surface* img = nullptr;
    if (rw && s.vector_) {
        const int w = std::max(1, static_cast<int>(std::lround(s.width_ * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(s.height_ * scale)));
        img = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    } else if (rw) {
        img = IMG_Load_RW(rw, 1);
    }
    ++rasterizations_;
    TextureId id = 0;
    if (img) {
        id = backend_->CreateTexture(img);
        SDL_FreeSurface(img);
    } else {
        ContentLoad content;
        Log::Error("Sprite '" + s.name() + "' could not be rasterised from " + s.path_ + ": " +
                   IMG_GetError());
    }
    // A failure is remembered too, so a broken image is not retried every frame.
    s.rasters_.push_back({scale, id, frame_});
    return id;
}

void SpriteLibrary::DropUnused(long long frames) {
    for (auto& [name, s] : sprites_) {
        if (!s) continue;
        std::erase_if(s->rasters_, [&](const Sprite::Raster& r) {
            if (r.texture == 0 || frame_ - r.lastUsed <= frames) return false;
            if (backend_) backend_->DestroyTexture(r.texture);
            return true;
        });
    }
}

const Sprite* SpriteAtlas::GetSprite(const std::string& spriteName) const {
    auto it = names_.find(spriteName);
    return it == names_.end() ? nullptr : library_->Find(it->second);
}

std::string SpriteAtlas::SpriteNameFor(const std::string& spriteName) const {
    auto it = names_.find(spriteName);
    return it == names_.end() ? std::string() : it->second;
}

}  // namespace vk
