#pragma once
// The drawing interface world renderers and UI widgets use. Coordinates are the caller's: the
// renderer sets a view that maps them to device pixels (world units through the main camera for
// world drawables, screen pixels with the origin at the bottom-left for screen layers); each call
// can add a model transform (an object's or a UI rectangle's local-to-caller matrix).
//
// Headless runs (a back end that draws no pixels) count the calls and do nothing else.
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/text/TextStyle.h"

namespace vk {

class Sprite;
class SpriteLibrary;
class TextCache;

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

const char* SpriteDrawModeName(SpriteDrawMode m);
bool ParseSpriteDrawMode(const std::string& name, SpriteDrawMode& out);
const char* FillMethodName(FillMethod m);
bool ParseFillMethod(const std::string& name, FillMethod& out);

struct SpriteDrawOptions {
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    bool flipX = false, flipY = false;  // mirrored about the rectangle's centre
    // Local units per sprite pixel, for sliced borders and tile size; 0: 1 / pixels-per-unit (world).
    float unitsPerPixel = 0.0f;
    bool preserveAspect = false;  // shrink the rectangle to the sprite's aspect, centred
    // Filled images (Simple mode only). Origins: Horizontal 0 left 1 right; Vertical 0 bottom 1 top;
    // Radial90 0 bottom-left 1 top-left 2 top-right 3 bottom-right; Radial180 and Radial360
    // 0 bottom 1 left|right 2 top 3 right|left (Radial180: 1 left, 3 right; Radial360: 1 right, 3 left).
    FillMethod fill = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
};

class Painter {
public:
    Painter(DrawList& list, SpriteLibrary& sprites, TextCache& text, bool drawsPixels);

    // Caller coordinates to device pixels (top-left origin).
    void SetView(const Affine2& view) { view_ = view; }
    const Affine2& view() const { return view_; }
    // The view for screen pixels (origin bottom-left) on a device of the given size.
    static Affine2 ScreenView(int deviceWidth, int deviceHeight, int screenWidth = Screen::width(),
                              int screenHeight = Screen::height());

    bool drawsPixels() const { return pixels_; }
    SpriteLibrary& sprites() { return sprites_; }
    TextCache& text() { return text_; }
    // Draw calls since construction (headless bookkeeping counts them too).
    int commandCount() const { return commands_; }

    void FillRect(const Rect& rect, Color color, const Affine2& model = {});
    void FillCircle(Vector2 center, float radius, Color color, const Affine2& model = {});
    // A convex polygon (a fan from the first point).
    void FillPolygon(const std::vector<Vector2>& points, Color color, const Affine2& model = {});
    // A line through `points` with mitred joins; width and colour run from start to end.
    void DrawPolyline(const std::vector<Vector2>& points, float startWidth, float endWidth, Color startColor,
                      Color endColor, bool loop = false, const Affine2& model = {});

    // `rect` is in local units (before `model`).
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color color,
                    const SpriteDrawOptions& options = {}, const Affine2& model = {});
    // By name through the sprite library; false when there is no such sprite.
    bool DrawSprite(const std::string& spriteName, const Rect& rect, Color color,
                    const SpriteDrawOptions& options = {}, const Affine2& model = {});

    // Text placed in `rect` by the style's alignment (a zero-size rectangle is an anchor point).
    // `tint` multiplies the style's colours without rasterising again (fades). Returns the text
    // block's size in local units (zero in headless runs; use MeasureText there).
    Vector2 DrawText(const std::string& text, const Rect& rect, const TextStyle& style,
                     Color tint = Color::White(), const Affine2& model = {});
    // The size the text takes in local units, laid out for `box` (wrapping, best fit) and drawn
    // at the scale `model` gives under the current view.
    Vector2 MeasureText(const std::string& text, const TextStyle& style, Vector2 box = {},
                        const Affine2& model = {});

    // Clips later drawing to `rect` (caller coordinates, axis-aligned); nested clips intersect.
    void PushClipRect(const Rect& rect);
    void PopClipRect();

    // Device pixels per local unit along x and y under view * model.
    Vector2 DeviceScale(const Affine2& model = {}) const;

private:
    struct LocalVertex {
        Vector2 p;
        float u, v;
    };
    void Begin();
    void Quad(const Rect& r, float u0, float v0, float u1, float v1);
    void Cell(const Rect& dest, float fx0, float fy0, float fx1, float fy1, float tileW, float tileH);
    void RadialFill(const Rect& rect, const SpriteDrawOptions& o);
    void Flush(TextureId texture, const Affine2& model, Color color, const Rect& rect, bool flipX, bool flipY,
               bool snap = false);
    void ApplyClip();

    DrawList& list_;
    SpriteLibrary& sprites_;
    TextCache& text_;
    bool pixels_;
    Affine2 view_;
    int commands_ = 0;
    std::vector<LocalVertex> local_;
    std::vector<int> localIndices_;
    std::vector<Vertex> scratch_;
    std::vector<ClipRect> clips_;
};

}  // namespace vk
