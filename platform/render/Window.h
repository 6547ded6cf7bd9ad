#pragma once
// The desktop window: portrait by default, resizable, full screen and back (to the size it had), high-DPI
// aware (the game draws at the drawable size, which vk::Screen reports). It turns SDL events into the
// runtime's input: the mouse and the first finger are the one pointer, in drawable pixels with
// the origin at the bottom-left.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Input.h"

struct SDL_Window;
union SDL_Event;

namespace vk {

struct WindowOptions {
    std::string title = "Vantor Kell";
    int width = 540, height = 960;  // in window points
    bool resizable = true;
    bool fullscreen = false;
    bool highDpi = true;
    bool hidden = false;
};

class Window {
public:
    // Null (with the reason in `error`) when SDL video or the window cannot be brought up.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }

    // Drains SDL's queue into `input`. Call once before each Runtime::Tick.
    void PumpEvents(InputState& input);
    // One event; PumpEvents uses it, tests feed synthetic events through it.
    void HandleEvent(const SDL_Event& event, InputState& input);

    bool quitRequested() const { return quit_; }
    void ClearQuit() { quit_ = false; }

    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    void Size(int& width, int& height) const;          // window points
    void DrawableSize(int& width, int& height) const;  // pixels
    // Copies the game's part of the drawable and the display's DPI into vk::Screen.
    void SyncScreen() const;

    // The game is laid out for upright screens up to 3:4; a wider window (landscape, a monitor in
    // full screen) shows it in a centred upright band of this shape with bars at the sides.
    static constexpr float kWidestAspect = 3.0f / 4.0f;
    // The width of the game's band in a drawable of that size.
    static int GameWidth(int drawableWidth, int drawableHeight);
    // Drawable pixels left of the band.
    float GameLeft() const;

    // Sees every event first; returning true keeps it from the game (the overlay uses it).
    using EventFilter = std::function<bool(const SDL_Event&)>;
    void SetEventFilter(EventFilter filter) { filter_ = std::move(filter); }

private:
    explicit Window(SDL_Window* w) : window_(w) {}
    Vector2 ToPixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    bool quit_ = false;
    bool fingerActive_ = false;
    long long fingerId_ = 0;
    mutable int drawnWidth_ = 0, drawnHeight_ = 0;  // the drawable size last copied to vk::Screen
    bool fullscreen_ = false;                       // our borderless full screen
    int restoreWidth_ = 0, restoreHeight_ = 0, restoreX_ = 0, restoreY_ = 0;  // before full screen
    EventFilter filter_;
};

// The engine's name for an SDL key code ("Escape", "BackQuote", "F11", "A".."Z", ...), or "" for keys
// the game does not use.
std::string InputKeyName(int sdlKeycode);

}  // namespace vk
