/*
 * Turns drawing calls in the caller's coordinates into device-space triangles for the draw list.
 * Shapes, sprites and text start with Begin, fill the local vertex and index buffers, then pass
 * through Flush, which mirrors, transforms and tints them together. A polyline writes its device
 * vertices itself, because its colour changes along the line. Sprites are built from Quad, Cell or
 * RadialFill, which all append to the same local buffers. The view must be set before drawing or
 * pushing a clip, since both apply it at once. When no pixels are drawn, drawing calls are counted
 * and stop there.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextCache.h"

namespace vk {

namespace {

// Entries stand in enumerator order, because the name lookup and the parser convert directly
// between array index and enum value. A new mode needs its name here and a larger bound in the
// parser's loop; the fill names work the same way.
const char* kModeNames[] = {"Simple", "Sliced", "Tiled"};
const char* kFillNames[] = {"None", "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};

// Tiles beyond this are drawn stretched instead: a tiny tile on a big rectangle is a data error.
constexpr int kMaxTiles = 4096;

Vertex MakeVertex(Vector2 p, RGBA8 c, float u, float v) {
    return {p.x, p.y, c.r, c.g, c.b, c.a, u, v};
}

}  // namespace

const char* SpriteDrawModeName(SpriteDrawMode m) {
    return kModeNames[static_cast<int>(m)];
}
// Matches the exact spelling, case included. An unknown name returns false and leaves out as it
// was, so a caller can preset a default.
bool ParseSpriteDrawMode(const std::string& name, SpriteDrawMode& out) {
    for (int i = 0; i < 3; ++i)
        if (name == kModeNames[i]) {
            out = static_cast<SpriteDrawMode>(i);
            return true;
        }
    return false;
}
const char* FillMethodName(FillMethod m) {
    return kFillNames[static_cast<int>(m)];
}
bool ParseFillMethod(const std::string& name, FillMethod& out) {
    for (int i = 0; i < 6; ++i)
        if (name == kFillNames[i]) {
            out = static_cast<FillMethod>(i);
            return true;
        }
    return false;
}

Painter::Painter(DrawList& list, SpriteLibrary& sprites, TextCache& text, bool drawsPixels)
    : list_(list), sprites_(sprites), text_(text), pixels_(drawsPixels) {}

// Flips y as well as scaling, because screen y grows upwards and device y downwards: with a
// 540x960 screen on a 1080x1920 device, y = 0 lands on 1920 and y = 960 on 0. A screen size of
// zero falls back to scale 1 instead of dividing by it.
Affine2 Painter::ScreenView(int dw, int dh, int sw, int sh) {
    const float sx = sw > 0 ? static_cast<float>(dw) / sw : 1.0f;
    const float sy = sh > 0 ? static_cast<float>(dh) / sh : 1.0f;
    // A screen narrower than the output (the window's upright band) is centred, unstretched.
    if (sx > sy * 1.001f) {
        // The height's scale serves both axes and the spare width is split evenly: a 540x960
        // screen on a 2000x960 device has scale 1 and starts at x = 730. The small tolerance in
        // the test keeps rounding from triggering this.
        const float left = (static_cast<float>(dw) - static_cast<float>(sw) * sy) * 0.5f;
        return {sy, 0.0f, 0.0f, -sy, left, static_cast<float>(dh)};
    }
    return {sx, 0.0f, 0.0f, -sy, 0.0f, static_cast<float>(dh)};
}

// Takes the lengths of the transformed unit axes, so rotation and mirroring do not change the
// result and it is never negative.
Vector2 Painter::DeviceScale(const Affine2& model) const {
    const Affine2 m = view_ * model;
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

// Counting comes before the callers' pixel check, so headless runs report the same calls. Clearing
// here also drops geometry left by a call that returned before flushing.
void Painter::Begin() {
    ++commands_;
    local_.clear();
    localIndices_.clear();
}

// Corners go bottom-left, bottom-right, top-right, top-left. Local y points up while v runs down
// the image, so the bottom edge takes v1 and the top edge v0. Flush relies on the top-left corner
// being the fourth vertex when it snaps.
void Painter::Quad(const Rect& r, float u0, float v0, float u1, float v1) {
    const int base = static_cast<int>(local_.size());
    local_.push_back({{r.x, r.y}, u0, v1});
    local_.push_back({{r.x + r.width, r.y}, u1, v1});
    local_.push_back({{r.x + r.width, r.y + r.height}, u1, v0});
    local_.push_back({{r.x, r.y + r.height}, u0, v0});
    for (int i : {0, 1, 2, 0, 2, 3}) localIndices_.push_back(base + i);
}

// Mirrors in local space before the model and view apply, so a flip follows the object's own axes.
// Empty geometry adds nothing to the list, which is how a radial fill of zero ends.
void Painter::Flush(TextureId texture, const Affine2& model, Color color, const Rect& rect, bool flipX,
                    bool flipY, bool snap) {
    if (local_.empty()) return;
    const Affine2 m = view_ * model;
    const RGBA8 c = ToRGBA8(color);
    // A coordinate subtracted from twice the centre is mirrored about it: for x = 10 and width 4,
    // mx is 24 and a vertex at 11 moves to 13.
    const float mx = 2.0f * rect.x + rect.width, my = 2.0f * rect.y + rect.height;
    scratch_.clear();
    for (const LocalVertex& lv : local_) {
        Vector2 p = lv.p;
        if (flipX) p.x = mx - p.x;
        if (flipY) p.y = my - p.y;
        scratch_.push_back(MakeVertex(m.Apply(p), c, lv.u, lv.v));
    }
    // Index 3 is the first quad's top-left corner, so snapping needs geometry that begins with a
    // Quad. The same offset moves every vertex, which keeps the size and the texel spacing
    // unchanged.
    if (snap) {
        // Text textures line up with device pixels, or filtering blurs every glyph.
        const float dx = std::round(scratch_[3].x) - scratch_[3].x,
                    dy = std::round(scratch_[3].y) - scratch_[3].y;
        for (auto& v : scratch_) {
            v.x += dx;
            v.y += dy;
        }
    }
    list_.AddTriangles(texture, scratch_.data(), static_cast<int>(scratch_.size()), localIndices_.data(),
                       static_cast<int>(localIndices_.size()));
    local_.clear();
    localIndices_.clear();
}

// --- shapes ----------------------------------------------------------------------------------------

void Painter::FillRect(const Rect& r, Color color, const Affine2& model) {
    Begin();
    if (!pixels_) return;
    Quad(r, 0, 0, 1, 1);
    Flush(0, model, color, r, false, false);
}

void Painter::FillCircle(Vector2 center, float radius, Color color, const Affine2& model) {
    Begin();
    if (!pixels_ || radius <= 0) return;
    const Vector2 s = DeviceScale(model);
    const float devR = radius * std::max(s.x, s.y);
    // Segments grow with the square root of the device radius, so large circles stay smooth
    // without a vertex count that rises in step: 9 pixels gives 12 segments, 100 gives 40, and 576
    // or more gives 96.
    const int n = std::clamp(static_cast<int>(std::sqrt(std::max(devR, 0.0f)) * 4.0f), 12, 96);
    local_.push_back({center, 0, 0});
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        local_.push_back({center + Vector2{std::cos(a), std::sin(a)} * radius, 0, 0});
        // Vertex 0 is the centre and the rim starts at 1; the modulo makes the last triangle end
        // on the first rim vertex.
        localIndices_.insert(localIndices_.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    Flush(0, model, color, {}, false, false);
}

void Painter::FillPolygon(const std::vector<Vector2>& points, Color color, const Affine2& model) {
    Begin();
    if (!pixels_ || points.size() < 3) return;
    for (Vector2 p : points) local_.push_back({p, 0, 0});
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        localIndices_.insert(localIndices_.end(), {0, i, i + 1});
    Flush(0, model, color, {}, false, false);
}

// Gives each point two vertices, one on either side of the line, and joins neighbouring pairs into
// quads. Offsets are added in local units before the transform, so the width scales with the model
// and view.
void Painter::DrawPolyline(const std::vector<Vector2>& input, float startWidth, float endWidth,
                           Color startColor, Color endColor, bool loop, const Affine2& model) {
    Begin();
    if (!pixels_) return;
    std::vector<Vector2> pts;
    pts.reserve(input.size());
    // Points within a millionth of a unit of the last one kept are dropped, since a segment of no
    // length has no direction to build a normal from. A loop that repeats its first point at the
    // end loses the repeat for the same reason.
    for (Vector2 p : input)
        if (pts.empty() || (p - pts.back()).SqrMagnitude() > 1e-12f) pts.push_back(p);
    if (loop && pts.size() > 2 && (pts.front() - pts.back()).SqrMagnitude() <= 1e-12f) pts.pop_back();
    const int n = static_cast<int>(pts.size());
    if (n < 2) return;
    // Closing a two-point line would only draw the same segment back over itself.
    if (n < 3) loop = false;

    std::vector<float> along(n, 0.0f);
    for (int i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
    // In a loop the closing segment counts towards the length, so the last point stops short of
    // the end values: on a unit square the four points have t = 0, 0.25, 0.5 and 0.75, and the
    // closing side blends back to the start.
    const float total = along[n - 1] + (loop ? Vector2::Distance(pts[n - 1], pts[0]) : 0.0f);

    const Affine2 m = view_ * model;
    scratch_.clear();
    for (int i = 0; i < n; ++i) {
        const bool hasPrev = i > 0 || loop, hasNext = i < n - 1 || loop;
        const Vector2 prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
        // An open end has one neighbour, so it uses that segment's direction for both sides and
        // gets a square cut.
        const Vector2 dIn = hasPrev ? (pts[i] - prev).Normalized() : (next - pts[i]).Normalized();
        const Vector2 dOut = hasNext ? (next - pts[i]).Normalized() : dIn;
        const Vector2 nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
        Vector2 miter = (nIn + nOut).Normalized();
        if (miter.SqrMagnitude() < 0.5f) miter = nOut;  // a full turn back
        const float t = total > 0 ? along[i] / total : 0.0f;
        const float half = mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
        // Dividing by the cosine of half the turn keeps the width constant through a corner: a
        // right-angle turn pushes the vertices out by 1.41 half-widths. The floor of 0.25 stops
        // sharp turns from growing long spikes.
        const float cosHalf = std::max(Vector2::Dot(miter, nOut), 0.25f);  // miter limit 4
        const Vector2 off = miter * (half / cosHalf);
        const RGBA8 c = ToRGBA8(Color::Lerp(startColor, endColor, t));
        scratch_.push_back(MakeVertex(m.Apply(pts[i] + off), c, 0, 0));
        scratch_.push_back(MakeVertex(m.Apply(pts[i] - off), c, 0, 0));
    }
    const int segments = loop ? n : n - 1;
    localIndices_.clear();
    for (int i = 0; i < segments; ++i) {
        // Point i owns vertices 2i and 2i + 1. The modulo matters only for a loop, where the last
        // segment returns to point 0.
        const int a = 2 * i, b = 2 * ((i + 1) % n);
        localIndices_.insert(localIndices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    list_.AddTriangles(0, scratch_.data(), static_cast<int>(scratch_.size()), localIndices_.data(),
                       static_cast<int>(localIndices_.size()));
    localIndices_.clear();
}

// --- sprites --------------------------------------------------------------------------------------

void Painter::Cell(const Rect& d, float fx0, float fy0, float fx1, float fy1, float tileW, float tileH) {
    // Covers one rectangle with part of the image, given as fractions measured from the
    // bottom-left. A tile size of 0 stretches the image along that axis; otherwise tiles start at
    // the bottom-left and are cut at the top and right. A rectangle with no area, such as a zero
    // border, adds nothing.
    if (d.width <= 1e-6f || d.height <= 1e-6f) return;
    // Width 2.5 with tiles of 1 gives three columns, the last 0.5 wide and showing the left half
    // of the image. The small subtraction stops a rounding error just above a whole number from
    // adding a sliver of a tile.
    const int cols = tileW > 0 ? static_cast<int>(std::ceil(d.width / tileW - 1e-4f)) : 1;
    const int rows = tileH > 0 ? static_cast<int>(std::ceil(d.height / tileH - 1e-4f)) : 1;
    if (cols <= 0 || rows <= 0) return;
    // The product is taken in 64 bits so that two large counts cannot overflow before the
    // comparison.
    if (static_cast<long long>(cols) * rows > kMaxTiles) {
        Quad(d, fx0, 1 - fy1, fx1, 1 - fy0);
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const float y = d.y + (tileH > 0 ? row * tileH : 0.0f);
        const float h = tileH > 0 ? std::min(tileH, d.y + d.height - y) : d.height;
        const float gy1 = tileH > 0 ? fy0 + (fy1 - fy0) * (h / tileH) : fy1;
        for (int col = 0; col < cols; ++col) {
            const float x = d.x + (tileW > 0 ? col * tileW : 0.0f);
            const float w = tileW > 0 ? std::min(tileW, d.x + d.width - x) : d.width;
            const float gx1 = tileW > 0 ? fx0 + (fx1 - fx0) * (w / tileW) : fx1;
            Quad({x, y, w, h}, fx0, 1 - gy1, gx1, 1 - fy0);
        }
    }
}

// Builds the visible sector as triangle fans around a pivot: a corner, an edge midpoint or the
// centre. Angles are in degrees, counterclockwise from the right, and lo with total describes the
// sector at full fill.
void Painter::RadialFill(const Rect& r, const SpriteDrawOptions& o) {
    const float fill = mathf::Clamp01(o.fillAmount);
    if (fill <= 0) return;
    // The double modulo brings negative origins into 0 to 3 as well, so -1 means 3.
    const int origin = ((o.fillOrigin % 4) + 4) % 4;
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    Vector2 c;
    float lo = 0, total = 360;
    if (o.fill == FillMethod::Radial90) {
        const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const float los[4] = {0, -90, 180, 90};
        c = corners[origin];
        lo = los[origin];
        total = 90;
    } else if (o.fill == FillMethod::Radial180) {
        const Vector2 mids[4] = {{cx, y0}, {x0, cy}, {cx, y1}, {x1, cy}};
        const float los[4] = {0, -90, 180, 90};
        c = mids[origin];
        lo = los[origin];
        total = 180;
    } else {
        const float starts[4] = {-90, 0, 90, 180};
        c = {cx, cy};
        lo = starts[origin] - 360;
        total = 360;
    }
    // A clockwise fill grows down from the sector's upper angle, the other up from its lower one.
    // Radial90 from the bottom-left at 0.25 covers 67.5 to 90 degrees clockwise, a wedge on the
    // left edge, and 0 to 22.5 otherwise.
    const float a0 = o.fillClockwise ? lo + total * (1 - fill) : lo;
    const float a1 = o.fillClockwise ? lo + total : lo + total * fill;

    auto uvOf = [&](Vector2 p, float& u, float& v) {
        u = r.width > 0 ? (p.x - x0) / r.width : 0;
        v = 1 - (r.height > 0 ? (p.y - y0) / r.height : 0);
    };
    auto push = [&](Vector2 p) {
        float u, v;
        uvOf(p, u, v);
        local_.push_back({p, u, v});
        return static_cast<int>(local_.size()) - 1;
    };
    // Finds where a ray from the pivot leaves the rectangle, by taking the nearest side it heads
    // for. Components close to zero are ignored: at 90 degrees the cosine rounds to a tiny
    // negative number, and a pivot on the left edge would otherwise get distance 0 and collapse
    // the wedge.
    auto hit = [&](float deg) {
        const Vector2 d{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (x1 - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (x0 - c.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (y1 - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (y0 - c.y) / d.y);
        return c + d * std::max(t, 0.0f);
    };
    const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Each piece spans at most 90 degrees, so its cut of the rectangle is convex: a fan from c.
    for (float s = a0; s < a1 - 1e-4f; s += 90.0f) {
        const float e = std::min(s + 90.0f, a1);
        std::vector<std::pair<float, Vector2>> ring{{s, hit(s)}};
        for (Vector2 k : corners) {
            // A corner that is the pivot itself has no angle, so it cannot join the ring.
            if ((k - c).SqrMagnitude() < 1e-10f) continue;
            float ang = std::atan2(k.y - c.y, k.x - c.x) * kRad2Deg;
            while (ang < s) ang += 360.0f;
            while (ang >= s + 360.0f) ang -= 360.0f;
            // Corners strictly inside the piece bend its outline. Those on its limits are already
            // supplied by the two ray hits and would only add triangles without area.
            if (ang > s + 1e-3f && ang < e - 1e-3f) ring.push_back({ang, k});
        }
        // The fan needs its outline in angle order; the first entry stays in place because it
        // already marks the start.
        std::sort(ring.begin() + 1, ring.end(), [](auto& a, auto& b) { return a.first < b.first; });
        ring.push_back({e, hit(e)});
        const int ci = push(c);
        int prev = push(ring[0].second);
        for (size_t i = 1; i < ring.size(); ++i) {
            const int cur = push(ring[i].second);
            localIndices_.insert(localIndices_.end(), {ci, prev, cur});
            prev = cur;
        }
    }
}

// Fits the rectangle, asks the library for a texture that suits the size on the device, then
// builds the geometry for the mode. A sprite without pixels or without a texture draws nothing,
// though the call still counts.
void Painter::DrawSprite(const Sprite& sprite, const Rect& inRect, Color color, const SpriteDrawOptions& o,
                         const Affine2& model) {
    Begin();
    if (!pixels_ || sprite.width() <= 0 || sprite.height() <= 0) return;
    Rect rect = inRect;
    if (o.preserveAspect && rect.width > 0 && rect.height > 0) {
        const float aspect = static_cast<float>(sprite.width()) / sprite.height();
        // Only the side that is too long shrinks: a square sprite in a 4x2 rectangle becomes 2x2,
        // moved in by 1 from the left.
        if (rect.width / rect.height > aspect) {
            const float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            const float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    const float upp = o.unitsPerPixel > 0 ? o.unitsPerPixel : 1.0f / sprite.pixelsPerUnit();
    const Vector2 ds = DeviceScale(model);
    float need;
    if (o.mode == SpriteDrawMode::Simple) {
        // Stretched over the rectangle: the texture needs the rectangle's device size.
        need = std::max(rect.width * ds.x / sprite.width(), rect.height * ds.y / sprite.height());
    } else {
        // Borders and tiles keep a fixed size per sprite pixel whatever the rectangle's size, so
        // only the scale matters: 0.01 units per pixel at 200 device pixels per unit needs 2.
        need = std::max(ds.x, ds.y) * upp;
    }
    const TextureId tex = sprites_.Texture(sprite, need);
    if (!tex) return;

    const float* b = sprite.border();
    const bool nine = o.mode != SpriteDrawMode::Simple && sprite.hasBorder();
    if (o.mode == SpriteDrawMode::Simple) {
        if (o.fill == FillMethod::Horizontal || o.fill == FillMethod::Vertical) {
            const float f = mathf::Clamp01(o.fillAmount);
            Rect part = rect;
            float fx0 = 0, fy0 = 0, fx1 = 1, fy1 = 1;
            // Rectangle and image are cut by the same fraction, so the picture is revealed rather
            // than squeezed: 0.25 from the right draws the right quarter with image fractions 0.75
            // to 1.
            if (o.fill == FillMethod::Horizontal) {
                part.width = rect.width * f;
                if (o.fillOrigin % 2 == 1) {
                    part.x = rect.x + rect.width - part.width;
                    fx0 = 1 - f;
                } else {
                    fx1 = f;
                }
            } else {
                part.height = rect.height * f;
                if (o.fillOrigin % 2 == 1) {
                    part.y = rect.y + rect.height - part.height;
                    fy0 = 1 - f;
                } else {
                    fy1 = f;
                }
            }
            if (f > 0) Cell(part, fx0, fy0, fx1, fy1, 0, 0);
        } else if (o.fill != FillMethod::None) {
            RadialFill(rect, o);
        } else {
            Quad(rect, 0, 0, 1, 1);
        }
    } else if (!nine) {
        // Without borders, slicing has nothing to hold fixed and becomes one stretched quad, as a
        // tile size of 0 asks of Cell.
        const float tw = o.mode == SpriteDrawMode::Tiled ? sprite.width() * upp : 0.0f;
        const float th = o.mode == SpriteDrawMode::Tiled ? sprite.height() * upp : 0.0f;
        Cell(rect, 0, 0, 1, 1, tw, th);
    } else {
        float L = b[0] * upp, B = b[1] * upp, R = b[2] * upp, T = b[3] * upp;
        // Borders wider than the rectangle shrink together rather than overlap.
        if (L + R > rect.width && L + R > 0) {
            // Borders of 3 and 3 in a width of 4 scale by 2/3 to 2 each, leaving a middle column
            // of no width that Cell skips.
            const float k = rect.width / (L + R);
            L *= k;
            R *= k;
        }
        if (B + T > rect.height && B + T > 0) {
            const float k = rect.height / (B + T);
            B *= k;
            T *= k;
        }
        const float xs[4] = {rect.x, rect.x + L, rect.x + rect.width - R, rect.x + rect.width};
        const float ys[4] = {rect.y, rect.y + B, rect.y + rect.height - T, rect.y + rect.height};
        const float W = static_cast<float>(sprite.width()), H = static_cast<float>(sprite.height());
        // Image fractions come from the unscaled borders, so a shrunken border still shows its
        // whole strip of the picture.
        const float fxs[4] = {0, b[0] / W, 1 - b[2] / W, 1};
        const float fys[4] = {0, b[1] / H, 1 - b[3] / H, 1};
        const bool tiled = o.mode == SpriteDrawMode::Tiled;
        const float centerW = (W - b[0] - b[2]) * upp, centerH = (H - b[1] - b[3]) * upp;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Corners never repeat, edges repeat along their length only, and the centre
                // repeats both ways. A sprite whose borders leave no middle gets tile size 0 there
                // and stretches.
                const float tw = tiled && col == 1 ? centerW : 0.0f;
                const float th = tiled && row == 1 ? centerH : 0.0f;
                Cell({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, fxs[col], fys[row],
                     fxs[col + 1], fys[row + 1], tw, th);
            }
    }
    // Mirroring uses the whole fitted rectangle, not the filled part, so flipping a partly filled
    // image also moves the fill to the opposite side.
    Flush(tex, model, color, rect, o.flipX, o.flipY);
}

bool Painter::DrawSprite(const std::string& name, const Rect& rect, Color color, const SpriteDrawOptions& o,
                         const Affine2& model) {
    // An unknown name returns before Begin, so it does not add to the command count.
    const Sprite* s = sprites_.Find(name);
    if (!s) return false;
    DrawSprite(*s, rect, color, o, model);
    return true;
}

// --- text -----------------------------------------------------------------------------------------

Vector2 Painter::MeasureText(const std::string& text, const TextStyle& style, Vector2 box,
                             const Affine2& model) {
    // Text is laid out in device pixels and divided back by the vertical scale. The lower bound
    // keeps a collapsed matrix from causing a division by zero.
    const float ps = std::max(DeviceScale(model).y, 1e-4f);
    const TextBlock& b = text_.Get(text, style, box.x, box.y, ps, false);
    return {b.blockWidth / ps, b.blockHeight / ps};
}

Vector2 Painter::DrawText(const std::string& text, const Rect& rect, const TextStyle& style, Color tint,
                          const Affine2& model) {
    Begin();
    if (!pixels_ || text.empty()) return {};
    const Vector2 ds = DeviceScale(model);
    const float ps = std::max(ds.y, 1e-4f);
    const TextBlock& b = text_.Get(text, style, rect.width, rect.height, ps, true);
    const Vector2 size{b.blockWidth / ps, b.blockHeight / ps};
    if (!b.texture) return size;
    const float fx = HorizontalOf(style.alignment) == HorizontalAlign::Left     ? 0.0f
                     : HorizontalOf(style.alignment) == HorizontalAlign::Center ? 0.5f
                                                                                : 1.0f;
    const float fy = VerticalOf(style.alignment) == VerticalAlign::Upper    ? 0.0f
                     : VerticalOf(style.alignment) == VerticalAlign::Middle ? 0.5f
                                                                            : 1.0f;
    // The leftover space is shared out by alignment: a block 4 wide centred in 10 starts 3 in.
    // With a zero-size rectangle the leftover is negative, so the same block starts 2 before the
    // anchor.
    const float left = rect.x + (rect.width - size.x) * fx;
    const float top = rect.y + rect.height - (rect.height - size.y) * fy;
    // The texture can extend beyond the text block, so it is shifted until its origin pixel,
    // counted from the texture's top-left, lands on the block's top-left.
    const Rect quad{left - b.originX / ps, top + b.originY / ps - b.textureHeight / ps, b.textureWidth / ps,
                    b.textureHeight / ps};
    Quad(quad, 0, 0, 1, 1);
    const Affine2 m = view_ * model;
    // Under rotation or skew no shift could line the texture up with the pixel grid, so snapping
    // is left to upright text.
    const bool axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    Flush(b.texture, model, tint, quad, false, false, axisAligned);
    return size;
}

// --- clipping -------------------------------------------------------------------------------------

void Painter::PushClipRect(const Rect& r) {
    // All four corners are transformed because the view may flip an axis, which swaps the smallest
    // and largest. The result is fixed in device pixels, so a later change of view does not move a
    // clip already pushed.
    const Vector2 p[4] = {view_.Apply({r.x, r.y}), view_.Apply({r.x + r.width, r.y}),
                          view_.Apply({r.x + r.width, r.y + r.height}), view_.Apply({r.x, r.y + r.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vector2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Rounds outwards to keep partly covered pixels: 10.2 to 20.7 becomes x = 10 with width 11.
    ClipRect c{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    c.w = static_cast<int>(std::ceil(maxX)) - c.x;
    c.h = static_cast<int>(std::ceil(maxY)) - c.y;
    if (!clips_.empty()) {
        // The top entry already includes the clips beneath it, so intersecting with it alone is
        // enough. Rectangles that do not overlap give size 0 rather than a negative one.
        const ClipRect& o = clips_.back();
        const int x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
        const int x1 = std::min(c.x + c.w, o.x + o.w), y1 = std::min(c.y + c.h, o.y + o.h);
        c = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(c);
    ApplyClip();
}

// Restores the enclosing clip, or none once the stack is empty; an extra pop leaves drawing
// unclipped.
void Painter::PopClipRect() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    list_.SetClip(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace vk
