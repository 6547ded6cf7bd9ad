#pragma once
// The fonts that cover the game's nine languages: DejaVu Sans (Latin, Cyrillic; Debian package
// fonts-dejavu-core) first, Droid Sans Fallback (Chinese, Japanese; fonts-droid-fallback) for any
// glyph DejaVu lacks. Files are found at run time; a missing one is reported by name and package.
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace vk {

enum class FontFace { Primary = 0, Fallback = 1 };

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

    // The face that draws `codepoint`: the primary font when it has the glyph, else the fallback.
    FontFace FaceFor(char32_t codepoint);
    // The face FaceFor picks really draws the code point (no missing-glyph box).
    bool HasGlyph(char32_t codepoint);
    // An open font at a pixel size, with an outline of `outline` pixels (0: none); null when the
    // face's file is missing.
    TTF_Font* Get(FontFace face, bool bold, int pixelSize, int outline = 0);
    // Closes every open font when more than `maxOpen` are; call between layouts, never during one
    // (pointers from Get stay valid until then).
    void Trim(size_t maxOpen = 48);
    size_t openCount() const { return open_.size(); }

private:
    struct FileSpec {
        std::string path;
        bool synthesiseBold = false;
    };
    FileSpec files_[2][2];  // [face][bold]
    std::string error_;
    std::map<std::tuple<int, bool, int, int>, TTF_Font*> open_;
    std::unordered_map<char32_t, FontFace> faceCache_;
};

}  // namespace vk
