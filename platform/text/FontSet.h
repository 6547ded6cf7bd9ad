#pragma once
// The fonts that cover the game's nine languages: DejaVu Sans (Latin, Cyrillic; Debian package
// fonts-dejavu-core) first, Droid Sans Fallback (Chinese, Japanese; fonts-droid-fallback) for any
// glyph DejaVu lacks. Files are found at run time; a missing one is reported by name and package.
//
// A text may name the face it is drawn in first ("DejaVuSans", "DroidSansFallback",
// "DejaVuSansCondensed"); the usual chain follows it, so a glyph the named face lacks still comes
// from a face that has it. The condensed face (fonts-dejavu-extra) is optional: without its file,
// texts that name it are drawn in DejaVu Sans. An empty name is the usual chain.
//
// Each file is read once, when its face is first wanted; every size and outline opens from those
// bytes.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace vk {

enum class FontFace { Primary = 0, Fallback = 1, Condensed = 2 };
inline constexpr int kFontFaceCount = 3;

class FontSet {
public:
    // Looks the fonts up in `searchDirs` (default: DefaultSearchDirs()).
    explicit FontSet(std::vector<std::string> searchDirs = DefaultSearchDirs());
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // VK_FONT_DIR (colon-separated), each resource root's Fonts/ folder, then Debian's font folders.
    static std::vector<std::string> DefaultSearchDirs();

    // True when every font file was found. error() names the missing ones and their packages.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path(FontFace face, bool bold) const;

    // The face a font name stands for; false for an empty or unknown name.
    static bool ParseFontName(const std::string& name, FontFace& out);
    static const char* FontName(FontFace face);
    // Whether the face's file was found (the two required ones: whenever ok()).
    bool Has(FontFace face) const;

    // The face that draws `codepoint` in `font`: the named face when it has the glyph, else the
    // primary font, else the fallback. Unknown names are logged once and read as the usual chain.
    FontFace FaceFor(char32_t codepoint, const std::string& font = {});
    // The face FaceFor picks really draws the code point (no missing-glyph box).
    bool HasGlyph(char32_t codepoint, const std::string& font = {});
    // The first face of the font's chain that is there: spaces and empty lines take its metrics.
    FontFace LeadFace(const std::string& font = {});
    // An open font at a pixel size, with an outline of `outline` pixels (0: none); null when the
    // face's file is missing.
    TTF_Font* Get(FontFace face, bool bold, int pixelSize, int outline = 0);
    // Closes every open font when more than `maxOpen` are; call between layouts, never during one
    // (pointers from Get stay valid until then).
    void Trim(size_t maxOpen = 48);
    size_t openCount() const { return open_.size(); }

private:
    struct FontFile {
        std::string path;
        bool synthesiseBold = false;
    };
    FontFile files_[kFontFaceCount][2];  // [face][bold]
    std::string error_;
    // The file's bytes, read on first use; null when it could not be read (logged once).
    const std::string* FileBytes(const std::string& path);
    std::map<std::string, std::unique_ptr<std::string>> bytes_;  // outlives the fonts opened on it
    std::map<std::tuple<int, bool, int, int>, TTF_Font*> open_;
    // By the chain's lead face.
    std::unordered_map<char32_t, FontFace> faceCache_[kFontFaceCount];
    std::set<std::string> reported_;
};

}  // namespace vk
