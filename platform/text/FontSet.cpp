/*
 * Finds font files, opens them through SDL_ttf from bytes held in memory, and decides which face
 * draws a code point. The constructor settles the paths once; Get then opens fonts on demand and
 * keeps them by face, weight, size and outline. FaceFor turns a font name into a lead face, asks
 * the regular fonts of the chain for the glyph and remembers the answer. One process-wide mutex
 * covers opening and closing faces across sets, but the caches inside a set have no lock, so a set
 * belongs to one thread at a time.
 */
#include "platform/text/FontSet.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // The static initialiser runs once, even with several threads arriving together. A failed
    // start is remembered too: it is logged once and not tried again.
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
// Indexed by FontFace value, then by weight (0 regular, 1 bold). The rows here and the names in
// kFaceNames must keep the order of the enum.
const Wanted kWanted[kFontFaceCount][2] = {
    {{"DejaVuSans.ttf", "fonts-dejavu-core"}, {"DejaVuSans-Bold.ttf", "fonts-dejavu-core"}},
    {{"DroidSansFallbackFull.ttf", "fonts-droid-fallback"},
     {"DroidSansFallbackFull.ttf", "fonts-droid-fallback"}},
    {{"DejaVuSansCondensed.ttf", "fonts-dejavu-extra"},
     {"DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"}},
};
const char* const kFaceNames[kFontFaceCount] = {"DejaVuSans", "DroidSansFallback", "DejaVuSansCondensed"};

// Faces a missing file of which makes the set unusable; the others are drawn by the usual chain.
bool Required(int face) {
    return face != static_cast<int>(FontFace::Condensed);
}

// The first folder that holds the file wins, and subfolders are not searched. Through the error
// code, a folder that cannot be examined counts as not having the file instead of throwing.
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
        // "/a::/b" gives /a and /b. An empty piece, if kept, would make Locate look in the working
        // directory.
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
    for (int face = 0; face < kFontFaceCount; ++face) {
        for (int bold = 0; bold < 2; ++bold) {
            FontFile& settings = files_[face][bold];
            settings.path = Locate(dirs, kWanted[face][bold].file);
            // The fallback font has no bold file; SDL_ttf emboldens it.
            settings.synthesiseBold = bold && face == static_cast<int>(FontFace::Fallback);
            // The regular weight is handled first, so a missing bold file can borrow its path and
            // be emboldened. The continue keeps a borrowed bold out of the missing list.
            if (settings.path.empty() && bold && !files_[face][0].path.empty()) {
                settings.path = files_[face][0].path;
                settings.synthesiseBold = true;
                continue;
            }
            if (settings.path.empty() && Required(face)) {
                const std::string what = std::string(kWanted[face][bold].file) + " (Debian package " +
                                         kWanted[face][bold].package + ")";
                // The fallback face names one file for both weights; without this check its
                // absence would be reported twice.
                if (std::find(missing.begin(), missing.end(), what) == missing.end()) missing.push_back(what);
            }
        }
    }
    if (!missing.empty()) {
        std::string dirList;
        for (const auto& d : dirs) dirList += (dirList.empty() ? "" : ", ") + d;
        for (const auto& m : missing) error_ += (error_.empty() ? "" : "; ") + m;
        // The text reads "Font not found: A; B; looked in /x, /y". Leaving error_ non-empty is
        // what makes ok() false.
        error_ = "Font not found: " + error_ + "; looked in " + dirList;
        Log::Error(error_);
    }
}

FontSet::~FontSet() {
    // This body runs before the members are destroyed, so the fonts close while the bytes they
    // read from still exist.
    std::lock_guard<std::mutex> lock(FaceMutex());
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

const std::string& FontSet::path(FontFace face, bool bold) const {
    return files_[static_cast<int>(face)][bold ? 1 : 0].path;
}

TTF_Font* FontSet::Get(FontFace face, bool bold, int size, int outline) {
    // Clamping comes before the key is built, so sizes 0 and 1 share one entry, as do 1024 and
    // 2000.
    size = std::clamp(size, 1, 1024);
    outline = std::clamp(outline, 0, 64);
    const auto key = std::make_tuple(static_cast<int>(face), bold, size, outline);
    // A stored null is a hit as well: a font that failed to open is not tried again until Trim
    // empties the map.
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const FontFile& settings = files_[static_cast<int>(face)][bold ? 1 : 0];
    TTF_Font* font = nullptr;
    if (const std::string* bytes = settings.path.empty() ? nullptr : FileBytes(settings.path)) {
        std::lock_guard<std::mutex> lock(FaceMutex());
        // The bytes are not copied; the open font goes on reading from them, so the string in
        // bytes_ must neither change nor move while the font is open.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // The 1 hands rw over to SDL_ttf, which closes it with the font, or at once if opening
        // fails.
        font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        if (!font) Log::Error("Font could not be opened: " + settings.path + " (" + TTF_GetError() + ")");
    }
    if (font) {
        if (settings.synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    open_[key] = font;
    return font;
}

const std::string* FontSet::FileBytes(const std::string& path) {
    // The null entry goes in before the file is read, so after a failure later calls return null
    // without touching the disk or logging again.
    auto [it, fresh] = bytes_.try_emplace(path);
    if (fresh) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in.good() || in.eof())
            it->second = std::make_unique<std::string>(std::move(text).str());
        else
            Log::Error("Font could not be read: " + path);
    }
    return it->second.get();
}

void FontSet::Trim(size_t maxOpen) {
    // No single font is picked out: with a limit of 48, a 49th open font makes all 49 close. The
    // file bytes stay, so reopening needs no disk access, and faceCache_ stays valid because it
    // holds faces, not font pointers.
    if (open_.size() <= maxOpen) return;
    std::lock_guard<std::mutex> lock(FaceMutex());
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
}

// The match is exact and case-sensitive; out is left untouched when nothing matches.
bool FontSet::ParseFontName(const std::string& name, FontFace& out) {
    for (int face = 0; face < kFontFaceCount; ++face)
        if (name == kFaceNames[face]) {
            out = static_cast<FontFace>(face);
            return true;
        }
    return false;
}

const char* FontSet::FontName(FontFace face) {
    return kFaceNames[static_cast<int>(face)];
}

bool FontSet::Has(FontFace face) const {
    // Only the regular file counts, as FaceFor checks glyphs in the regular weight.
    return !files_[static_cast<int>(face)][0].path.empty();
}

FontFace FontSet::LeadFace(const std::string& font) {
    if (font.empty()) return FontFace::Primary;
    FontFace named;
    if (!ParseFontName(font, named)) {
        // insert reports whether the name is new, which limits the warning to one per name in this
        // set.
        if (reported_.insert(font).second)
            Log::Warning("Unknown font " + font + "; drawn in " + FontName(FontFace::Primary));
        return FontFace::Primary;
    }
    if (!Has(named)) {
        if (reported_.insert(font).second)
            Log::Warning(std::string("Font not found: ") + kWanted[static_cast<int>(named)][0].file +
                         " (Debian package " + kWanted[static_cast<int>(named)][0].package + "); " + font +
                         " is drawn in " + FontName(FontFace::Primary));
        return FontFace::Primary;
    }
    return named;
}

FontFace FontSet::FaceFor(char32_t cp, const std::string& font) {
    const FontFace lead = LeadFace(font);
    // Each lead face has its own cache, because the same code point can resolve to a different
    // face when another one is asked first.
    auto& cache = faceCache_[static_cast<int>(lead)];
    if (auto it = cache.find(cp); it != cache.end()) return it->second;
    // The named face, then the usual chain: the primary font, then the fallback.
    FontFace chain[3] = {lead, FontFace::Primary, FontFace::Fallback};
    FontFace face = FontFace::Primary;
    bool anyOpen = false;
    for (FontFace candidate : chain) {
        // Glyph coverage does not depend on size, so one regular font at 16 serves for the test.
        // With Primary in the lead the chain holds it twice, and the second Get is a map lookup.
        TTF_Font* f = Get(candidate, false, 16);
        if (!f) continue;
        if (!anyOpen) face = candidate;  // nothing has the glyph: the first face there draws the box
        anyOpen = true;
        if (TTF_GlyphIsProvided32(f, cp)) {
            face = candidate;
            break;
        }
    }
    // The answer is kept even when no face has the glyph, so such a code point walks the chain
    // only once.
    cache[cp] = face;
    return face;
}

bool FontSet::HasGlyph(char32_t cp, const std::string& font) {
    TTF_Font* f = Get(FaceFor(cp, font), false, 16);
    // The second check is needed because FaceFor returns a face even when none has the glyph.
    return f && TTF_GlyphIsProvided32(f, cp);
}

}  // namespace vk
