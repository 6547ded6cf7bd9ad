/*
 * Turns a tagged string into spans of uniform look in one pass from left to right. A stack holds
 * the looks: an opening tag pushes a copy of the current look with one property changed, and its
 * closing tag pops it, which restores the look before. Plain characters gather in a pending buffer
 * that takes its look from the top of the stack, so it must be flushed before each push or pop.
 */
#include "platform/text/RichText.h"

#include <cstdlib>

namespace vk {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseSize(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole string must be a number: "24px" is refused because parsing stops at the p. Writing
    // !(v > 0) also refuses NaN, which v <= 0 would let through.
    if (end != s.c_str() + s.size() || !(v > 0) || v > 1000) return false;
    out = static_cast<float>(v);
    return true;
}

struct Look {
    float size;
    Color color;
    bool bold;
    enum Kind { Base, Size, ColorTag, Bold } kind;
};

}  // namespace

bool ParseHexColor(const std::string& hex, Color& out) {
    // These lengths leave exactly 3 or 4 digit pairs after the '#', which keeps hex[i + 1] and
    // ch[k] in range below.
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
    // Alpha stays 1 when only six digits are given: "#FF8000" becomes 1, 128/255 (about 0.502), 0,
    // 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::vector<TextSpan> ParseRichText(const std::string& text, float baseSize, Color baseColor, bool baseBold,
                                    bool rich) {
    std::vector<TextSpan> spans;
    // The base look at the bottom is never popped, since close stops at index 1, so stack.back()
    // is valid throughout.
    std::vector<Look> stack{{baseSize, baseColor, baseBold, Look::Base}};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        const Look& l = stack.back();
        // Equal neighbours merge: "a<b></b>b" gives one span "ab", because the look after the
        // empty bold pair is the base look again.
        if (!spans.empty() && spans.back().size == l.size && spans.back().color == l.color &&
            spans.back().bold == l.bold)
            spans.back().text += pending;
        else
            spans.push_back({pending, l.size, l.color, l.bold});
        pending.clear();
    };
    auto close = [&](Look::Kind kind) {
        // Only the innermost open tag of that kind closes; a stray closing tag is text.
        for (size_t i = stack.size(); i-- > 1;) {
            if (stack[i].kind == kind) {
                // In "<b><size=20>x</b>" bold sits at index 1 and size at 2, so the "</b>" stays
                // in the text.
                if (i != stack.size() - 1) return false;  // crossed tags: keep it literal
                flush();
                stack.pop_back();
                return true;
            }
        }
        return false;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t end = text.find('>', i);
            if (end != std::string::npos) {
                const std::string tag = text.substr(i + 1, end - i - 1);
                bool handled = false;
                // The parsers write to next only on success, so a refused value leaves the copy
                // unchanged for the tests that follow.
                Look next = stack.back();
                if (tag.rfind("size=", 0) == 0 && ParseSize(tag.substr(5), next.size)) {
                    next.kind = Look::Size;
                    handled = true;
                } else if (tag.rfind("color=", 0) == 0 && ParseHexColor(tag.substr(6), next.color)) {
                    next.kind = Look::ColorTag;
                    handled = true;
                } else if (tag == "b") {
                    next.bold = true;
                    next.kind = Look::Bold;
                    handled = true;
                }
                if (handled) {
                    flush();
                    stack.push_back(next);
                    i = end + 1;
                    continue;
                }
                // close changes the stack and the spans, so each tag name is compared first and
                // its close runs only on a match.
                if ((tag == "/size" && close(Look::Size)) || (tag == "/color" && close(Look::ColorTag)) ||
                    (tag == "/b" && close(Look::Bold))) {
                    i = end + 1;
                    continue;
                }
            }
        }
        // Only one character is taken as text, and scanning resumes right behind it. In "<<b>x"
        // the first '<' is literal, yet the "<b>" after it still works.
        pending += text[i];
        ++i;
    }
    // Emits the text after the last tag; tags still open here simply last to the end of the
    // string.
    flush();
    return spans;
}

}  // namespace vk
