/*
 * Turns styled spans into lines of positioned runs. Run cuts the text into atoms (words, spaces,
 * newlines), measures them, hands them to BreakLines, which fills lines_ with pieces, and lets
 * Finish merge the pieces into runs and set every coordinate. Pieces name their span by index, so
 * the caller's span vector must stay unchanged while a layout runs. BestFitSize repeats the whole
 * process at several scales to find a size that fits.
 */
#include "platform/text/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace vk {

namespace {

// Characters that may not start a line; BuildAtoms glues them to the word before.
bool NoBreakBefore(char32_t c) {
    static const std::u32string kSet =
        U"、。，．：；？！）」』】〕〉》ー…‥ゝゞヽヾぁぃぅぇぉっゃゅょァィゥェォッャュョ～・.,;:!?)]}%";
    return kSet.find(c) != std::u32string::npos;
}

// Opening brackets may not end a line, so BuildAtoms joins whatever character follows to them.
bool NoBreakAfter(char32_t c) {
    static const std::u32string kSet = U"（「『【〔〈《([{";
    return kSet.find(c) != std::u32string::npos;
}

void AppendUtf8(std::string& out, const std::string& src, size_t from, size_t to) {
    out.append(src, from, to - from);
}

// A stretch of text from one span in one face. The span index leads back to size, colour and
// boldness; width stays 0 until Measure fills it.
struct Piece {
    size_t span;
    FontFace face;
    std::string text;
    int width = 0;
};

// The unit that line breaking moves as a whole; only a word too wide for a line of its own is
// split further.
struct Atom {
    enum Kind { Word, Space, Newline } kind = Word;
    std::vector<Piece> pieces;
    int width = 0;
    bool lastCjk = false;
};

// Rounds to whole pixels but never below 1: size 32 at scale 0.75 gives 24, and size 10 at scale
// 0.04 gives 1 instead of 0.
int PixelSize(const TextSpan& s, float scale) {
    return std::max(1, static_cast<int>(std::lround(s.size * scale)));
}

class Layouter {
public:
    Layouter(FontSet& fonts, const std::vector<TextSpan>& spans, const LayoutOptions& o)
        : fonts_(fonts), spans_(spans), o_(o) {}

    TextLayout Run() {
        BuildAtoms();
        // Must come before BreakLines, whose quick width check adds up these atom widths.
        for (auto& a : atoms_) Measure(a);
        BreakLines();
        return Finish();
    }

private:
    TTF_Font* FontOf(const Piece& p) {
        const TextSpan& s = spans_[p.span];
        return fonts_.Get(p.face, s.bold, PixelSize(s, o_.sizeScale));
    }

    // Extends the last piece while span and face stay the same, otherwise starts another. The
    // offsets from and to are bytes, so a multi-byte character goes in whole.
    void AddChar(Atom& atom, size_t span, FontFace face, const std::string& text, size_t from, size_t to) {
        if (atom.pieces.empty() || atom.pieces.back().span != span || atom.pieces.back().face != face)
            atom.pieces.push_back({span, face, {}, 0});
        AppendUtf8(atom.pieces.back().text, text, from, to);
    }

    // Opens a new atom wherever a line may break. "Hi 「世界」。" becomes "Hi", a space, "「世" and
    // "界」。": the opening bracket pulls in the next character through joinNext, and the closing
    // marks attach backwards.
    void BuildAtoms() {
        bool joinNext = false;
        for (size_t si = 0; si < spans_.size(); ++si) {
            const std::string& t = spans_[si].text;
            size_t i = 0;
            while (i < t.size()) {
                const size_t from = i;
                char32_t c = DecodeUtf8(t, i);
                // Dropping the carriage return makes "\r\n" count as a single line break.
                if (c == '\r') continue;
                if (c == '\n') {
                    atoms_.push_back({Atom::Newline, {}, 0, false});
                    joinNext = false;
                    continue;
                }
                if (c == ' ' || c == '\t') {
                    // Neighbouring spaces share one atom, even across spans, so a wrap drops them
                    // all together. A tab is stored as one plain space.
                    if (atoms_.empty() || atoms_.back().kind != Atom::Space)
                        atoms_.push_back({Atom::Space, {}, 0, false});
                    AddChar(atoms_.back(), si, fonts_.LeadFace(o_.font), " ", 0, 1);
                    joinNext = false;
                    continue;
                }
                const bool cjk = IsCjkBreakable(c);
                const bool open = !atoms_.empty() && atoms_.back().kind == Atom::Word;
                // Without a joining rule, two characters stay together only if neither is CJK; a
                // break is therefore possible on both sides of a CJK character.
                const bool attach =
                    open && (joinNext || NoBreakBefore(c) || (!cjk && !atoms_.back().lastCjk));
                if (!attach) atoms_.push_back({Atom::Word, {}, 0, false});
                AddChar(atoms_.back(), si, fonts_.FaceFor(c, o_.font), t, from, i);
                atoms_.back().lastCjk = cjk;
                joinNext = NoBreakAfter(c);
            }
        }
    }

    // Measures each piece by itself; a piece whose font is unavailable counts as 0 wide.
    void Measure(Atom& a) {
        a.width = 0;
        for (auto& p : a.pieces) {
            int w = 0, h = 0;
            if (TTF_Font* f = FontOf(p)) TTF_SizeUTF8(f, p.text.c_str(), &w, &h);
            p.width = w;
            a.width += w;
        }
    }

    // One atom per code point, for a word wider than the whole line.
    std::vector<Atom> SplitChars(const Atom& a) {
        // Span and face are copied to each character so it keeps its look. The no-break rules do
        // not apply to these atoms: a closing mark may start a line here.
        std::vector<Atom> out;
        for (const auto& p : a.pieces) {
            size_t i = 0;
            while (i < p.text.size()) {
                const size_t from = i;
                DecodeUtf8(p.text, i);
                Atom one;
                one.pieces.push_back({p.span, p.face, p.text.substr(from, i - from), 0});
                Measure(one);
                out.push_back(std::move(one));
            }
        }
        return out;
    }

    // Place and LineWidthWith use lines_.back(), so BreakLines calls this once before anything
    // else.
    void NewLine(bool fromWrap) {
        lines_.emplace_back();
        lineWidth_ = 0;
        lineFromWrap_ = fromWrap;
    }

    void Place(const Atom& a) {
        for (const auto& p : a.pieces) lines_.back().push_back(p);
        // This sum of separately measured widths is only an estimate for the quick check in
        // BreakLines; Finish measures again.
        lineWidth_ += a.width;
    }

    // The width the current line would have with `space` and `word` added, measured the way
    // Finish measures it (runs of one look as whole strings): adding up separately measured words
    // misses kerning and rounding and lets lines spill past the width.
    int LineWidthWith(const Atom* space, const Atom& word) {
        // The fields compared here must match the merge test in Finish. If one side joined runs
        // that the other keeps apart, the width tested here would differ from the final one.
        struct Run {
            FontFace face;
            bool bold;
            int size;
            Color color;
            std::string text;
        };
        std::vector<Run> runs;
        auto add = [&](const Piece& p) {
            const TextSpan& s = spans_[p.span];
            const int px = PixelSize(s, o_.sizeScale);
            if (!runs.empty() && runs.back().face == p.face && runs.back().bold == s.bold &&
                runs.back().size == px && runs.back().color == s.color) {
                runs.back().text += p.text;
                return;
            }
            runs.push_back({p.face, s.bold, px, s.color, p.text});
        };
        for (const Piece& p : lines_.back()) add(p);
        if (space)
            for (const Piece& p : space->pieces) add(p);
        for (const Piece& p : word.pieces) add(p);
        int width = 0;
        for (const Run& r : runs) {
            int w = 0, h = 0;
            if (TTF_Font* f = fonts_.Get(r.face, r.bold, r.size)) TTF_SizeUTF8(f, r.text.c_str(), &w, &h);
            width += w;
        }
        return width;
    }

    // Fills lines greedily. A space waits in pendingSpace until the next word fits along with it,
    // so spaces at a wrap, before a newline or at the end of the text are not placed. The pointer
    // refers into atoms_, which must not grow during this loop.
    void BreakLines() {
        NewLine(false);
        const Atom* pendingSpace = nullptr;
        const int maxW = o_.maxWidth;
        auto fitsWith = [&](const Atom* space, const Atom& word) {
            // The slack allows for sums that overstate the joined width. With maxW 400 the limit
            // is 400 + 50 + 8 = 458: a sum of 468 is rejected at once, while 408 still gets the
            // exact measure.
            if (maxW <= 0) return true;
            // Cheap rejection first; the exact measure only near the edge.
            if (lineWidth_ + (space ? space->width : 0) + word.width > maxW + maxW / 8 + 8) return false;
            return LineWidthWith(space, word) <= maxW;
        };
        for (const Atom& a : atoms_) {
            if (a.kind == Atom::Newline) {
                // Two newlines in a row leave an empty line in lines_, which Finish gives the base
                // font's height.
                NewLine(false);
                pendingSpace = nullptr;
                continue;
            }
            if (a.kind == Atom::Space) {
                // Leading spaces of a paragraph are the writer's; those at a wrap vanish.
                if (lines_.back().empty() && !lineFromWrap_)
                    Place(a);
                else
                    pendingSpace = &a;
                continue;
            }
            if (fitsWith(pendingSpace, a)) {
                if (pendingSpace) Place(*pendingSpace);
                pendingSpace = nullptr;
                Place(a);
                continue;
            }
            pendingSpace = nullptr;
            // An empty line is reused, so an overlong word at the start of a paragraph leaves no
            // blank line above it.
            if (!lines_.back().empty()) NewLine(true);
            if (fitsWith(nullptr, a)) {
                Place(a);
                continue;
            }
            for (const Atom& one : SplitChars(a)) {
                // The emptiness test puts at least one character on each line, even when a single
                // glyph is wider than maxW. Later atoms carry on after the last character placed.
                if (!fitsWith(nullptr, one) && !lines_.back().empty()) NewLine(true);
                Place(one);
            }
        }
    }

    // Merges pieces of equal look into runs, measures those, then stacks and aligns the lines.
    // Alignment needs the widest line, so it waits until all lines are done.
    TextLayout Finish() {
        TextLayout out;
        int y = 0;
        // Supplies the height of lines without any measured run. With no spans it stays null and
        // the single empty line has height 0.
        TTF_Font* baseFont = nullptr;
        if (!spans_.empty())
            baseFont =
                fonts_.Get(fonts_.LeadFace(o_.font), spans_[0].bold, PixelSize(spans_[0], o_.sizeScale));
        for (size_t li = 0; li < lines_.size(); ++li) {
            TextLine line;
            for (const Piece& p : lines_[li]) {
                const TextSpan& s = spans_[p.span];
                const int px = PixelSize(s, o_.sizeScale);
                if (!line.runs.empty()) {
                    TextRun& last = line.runs.back();
                    if (last.face == p.face && last.bold == s.bold && last.size == px &&
                        last.color == s.color) {
                        last.text += p.text;
                        continue;
                    }
                }
                line.runs.push_back({p.face, s.bold, px, s.color, p.text, 0, 0});
            }
            int x = 0;
            for (auto& r : line.runs) {
                TTF_Font* f = fonts_.Get(r.face, r.bold, r.size);
                int w = 0, h = 0;
                if (f) {
                    TTF_SizeUTF8(f, r.text.c_str(), &w, &h);
                    // The maxima let runs of different sizes share one baseline. They are taken
                    // before trimming, so a line of nothing but spaces keeps its height.
                    line.ascent = std::max(line.ascent, TTF_FontAscent(f));
                    line.height = std::max(line.height, TTF_FontLineSkip(f));
                }
                r.x = x;
                r.width = w;
                x += w;
            }
            // Trailing spaces take no room at the line's end.
            while (!line.runs.empty()) {
                TextRun& r = line.runs.back();
                size_t keep = r.text.find_last_not_of(' ');
                // A run of only spaces is removed and the run before it is checked in turn.
                if (keep == std::string::npos) {
                    x -= r.width;
                    line.runs.pop_back();
                    continue;
                }
                if (keep + 1 < r.text.size()) {
                    r.text.resize(keep + 1);
                    int w = 0, h = 0;
                    if (TTF_Font* f = fonts_.Get(r.face, r.bold, r.size))
                        TTF_SizeUTF8(f, r.text.c_str(), &w, &h);
                    // The shortened text is measured again, since subtracting space widths would
                    // ignore kerning and rounding.
                    x = r.x + w;
                    r.width = w;
                }
                break;
            }
            if (line.height == 0 && baseFont) {
                line.ascent = TTF_FontAscent(baseFont);
                line.height = TTF_FontLineSkip(baseFont);
            }
            line.width = x;
            line.y = y;
            const bool last = li + 1 == lines_.size();
            y += last ? line.height : static_cast<int>(std::lround(line.height * o_.lineSpacing));
            out.width = std::max(out.width, line.width);
            out.lines.push_back(std::move(line));
        }
        out.height = y;
        // Lines align within the widest line, not within maxWidth. In a block 200 wide, a line of
        // 150 moves by 25 when centred and by 50 when right-aligned.
        const float f =
            o_.align == HorizontalAlign::Left ? 0.0f : (o_.align == HorizontalAlign::Center ? 0.5f : 1.0f);
        for (auto& line : out.lines) {
            const int dx = static_cast<int>(std::lround((out.width - line.width) * f));
            for (auto& r : line.runs) r.x += dx;
        }
        return out;
    }

    FontSet& fonts_;
    const std::vector<TextSpan>& spans_;
    LayoutOptions o_;
    std::vector<Atom> atoms_;
    std::vector<std::vector<Piece>> lines_;
    int lineWidth_ = 0;
    bool lineFromWrap_ = false;
};

}  // namespace

// Requires i < s.size(). The lead byte gives the length and top bits, and each further byte adds
// six bits: E4 B8 96 goes 0x4, 0x138, 0x4E16. Malformed input advances by exactly one byte, so
// loops over a string always end and decoding resumes at the next byte.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last byte needed sits at i + extra, so this catches a sequence cut off by the end of the
    // string before the loop reads it.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return c;
}

// The first range also covers kana and marks such as "。", which is why BuildAtoms needs the
// no-break sets as well.
bool IsCjkBreakable(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

TextLayout LayoutText(FontSet& fonts, const std::vector<TextSpan>& spans, const LayoutOptions& options) {
    return Layouter(fonts, spans, options).Run();
}

// A binary search, which assumes that text too big at one size is too big at all larger ones. For
// 10 to 40 with 28 the largest that fits, it tries 25, 33, 29, 27 and 28. Wrapping follows
// options.maxWidth, while the maxWidth parameter only judges the result.
int BestFitSize(FontSet& fonts, const std::vector<TextSpan>& spans, float baseSize, int minSize, int maxSize,
                LayoutOptions options, int maxWidth, int maxHeight) {
    // Guards the division by baseSize below.
    if (baseSize <= 0) return minSize;
    if (maxSize < minSize) std::swap(minSize, maxSize);
    minSize = std::max(1, minSize);
    auto fits = [&](int size) {
        // Scaling keeps spans in proportion: with baseSize 32 and size 24 the scale is 0.75, so a
        // span of 64 is drawn at 48.
        options.sizeScale = static_cast<float>(size) / baseSize;
        const TextLayout l = LayoutText(fonts, spans, options);
        return (maxWidth <= 0 || l.width <= maxWidth) && (maxHeight <= 0 || l.height <= maxHeight);
    };
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace vk
