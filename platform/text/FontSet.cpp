#include "platform/text/FontSet.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace vk {

namespace {

// FreeType's library object is shared by every font SDL_ttf opens, and opening or closing faces
// on it is not thread-safe; headless sessions on several threads may measure text at once.
std::mutex& FaceMutex() {
    static std::mutex m;
    return m;
}

bool InitTtf() {
    static const bool ok = [] {
        if (TTF_Init() != 0) {
            Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

struct Wanted {
    const char* file;
    const char* package;
};
const Wanted kWanted[2][2] = {
    {{"DejaVuSans.ttf", "fonts-dejavu-core"}, {"DejaVuSans-Bold.ttf", "fonts-dejavu-core"}},
    {{"DroidSansFallbackFull.ttf", "fonts-droid-fallback"}, {"DroidSansFallbackFull.ttf", "fonts-droid-fallback"}},
};

std::string Locate(const std::vector<std::string>& dirs, const char* file) {
    for (const auto& d : dirs) {
        std::error_code ec;
        const auto p = std::filesystem::path(d) / file;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

}  // namespace

std::vector<std::string> FontSet::DefaultSearchDirs() {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("VK_FONT_DIR")) {
        std::stringstream ss(env);
        std::string part;
        while (std::getline(ss, part, ':'))
            if (!part.empty()) dirs.push_back(part);
    }
    for (const auto& root : Resources::Roots()) dirs.push_back(root + "/Fonts");
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/droid",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts"})
        dirs.push_back(d);
    return dirs;
}

FontSet::FontSet(std::vector<std::string> dirs) {
    InitTtf();
    std::vector<std::string> missing;
    for (int face = 0; face < 2; ++face) {
        for (int bold = 0; bold < 2; ++bold) {
            FileSpec& spec = files_[face][bold];
            spec.path = Locate(dirs, kWanted[face][bold].file);
            // The fallback font has no bold file; SDL_ttf emboldens it.
            spec.synthesiseBold = bold && face == static_cast<int>(FontFace::Fallback);
            if (spec.path.empty() && bold && !files_[face][0].path.empty()) {
                spec.path = files_[face][0].path;
                spec.synthesiseBold = true;
                continue;
            }
            if (spec.path.empty()) {
                const std::string what = std::string(kWanted[face][bold].file) + " (Debian package " +
                                         kWanted[face][bold].package + ")";
                if (std::find(missing.begin(), missing.end(), what) == missing.end()) missing.push_back(what);
            }
        }
    }
    if (!missing.empty()) {
        std::string dirList;
        for (const auto& d : dirs) dirList += (dirList.empty() ? "" : ", ") + d;
        for (const auto& m : missing) error_ += (error_.empty() ? "" : "; ") + m;
        error_ = "Font not found: " + error_ + "; looked in " + dirList;
        Log::Error(error_);
    }
}

FontSet::~FontSet() {
    std::lock_guard<std::mutex> lock(FaceMutex());
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

const std::string& FontSet::path(FontFace face, bool bold) const {
    return files_[static_cast<int>(face)][bold ? 1 : 0].path;
}

TTF_Font* FontSet::Get(FontFace face, bool bold, int size, int outline) {
    size = std::clamp(size, 1, 1024);
    outline = std::clamp(outline, 0, 64);
    const auto key = std::make_tuple(static_cast<int>(face), bold, size, outline);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const FileSpec& spec = files_[static_cast<int>(face)][bold ? 1 : 0];
    TTF_Font* font = nullptr;
    if (!spec.path.empty()) {
        std::lock_guard<std::mutex> lock(FaceMutex());
        font = TTF_OpenFont(spec.path.c_str(), size);
        if (!font) Log::Error("Font could not be opened: " + spec.path + " (" + TTF_GetError() + ")");
    }
    if (font) {
        if (spec.synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    open_[key] = font;
    return font;
}

void FontSet::Trim(size_t maxOpen) {
    if (open_.size() <= maxOpen) return;
    std::lock_guard<std::mutex> lock(FaceMutex());
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
}

FontFace FontSet::FaceFor(char32_t cp) {
    if (auto it = faceCache_.find(cp); it != faceCache_.end()) return it->second;
    FontFace face = FontFace::Primary;
    TTF_Font* primary = Get(FontFace::Primary, false, 16);
    if (!primary || !TTF_GlyphIsProvided32(primary, cp)) {
        TTF_Font* fallback = Get(FontFace::Fallback, false, 16);
        if (fallback && TTF_GlyphIsProvided32(fallback, cp)) face = FontFace::Fallback;
        else if (!primary && fallback) face = FontFace::Fallback;
    }
    faceCache_[cp] = face;
    return face;
}

bool FontSet::HasGlyph(char32_t cp) {
    TTF_Font* f = Get(FaceFor(cp), false, 16);
    return f && TTF_GlyphIsProvided32(f, cp);
}

}  // namespace vk
