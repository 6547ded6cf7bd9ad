/*
 * Owns an SDL window and turns its events into pointer, scroll and key input. PumpEvents drains
 * the queue through HandleEvent, then compares the drawable size with the one SyncScreen last
 * recorded, so Screen follows changes that came without an event. Mouse positions are scaled from
 * window points to drawable pixels, shifted by the left bar and flipped to y up before the input
 * sees them. SetFullscreen saves the window's geometry on the way in and restores it on the way
 * out.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace vk {

std::string InputKeyName(int key) {
    // SDL's codes for letters run consecutively, as do those for digits, so the distance from the
    // first one gives the character: SDLK_c is 2 past SDLK_a and yields "C".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Escape";  // the phone's back key
        case SDLK_BACKQUOTE:
            return "BackQuote";
        case SDLK_F11:
            return "F11";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        default:
            return "";
    }
}

std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = 0;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                     o.height, flags);
    if (!w) {
        error = std::string("The window could not be created: ") + SDL_GetError();
        // SDL counts subsystem starts, so the one made above is given back here; after success the
        // destructor does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window(w));
    // Goes through SetFullscreen after the window exists at its ordinary size, so there is a size
    // to return to.
    if (o.fullscreen) window->SetFullscreen(true);
    return window;
}

Window::~Window() {
    // The window has to go before the video subsystem it depends on.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::fullscreen() const {
    return fullscreen_ ||
           (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// Full screen is a borderless window over the whole display. SDL's own desktop full screen asks
// the window manager, and with none (a bare X server) the window kept its size while SDL drew
// for the display's: a zoomed crop that the second F11 did not undo.
void Window::SetFullscreen(bool on) {
    if (on == fullscreen()) return;
    // This matters only when turning full screen off: with either flag set, fullscreen() is true
    // and a request to turn it on has already returned.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP))
        SDL_SetWindowFullscreen(window_, 0);  // started with --fullscreen
    if (on) {
        SDL_Rect display{};
        const int index = SDL_GetWindowDisplayIndex(window_);
        if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
            Log::Warning(std::string("Full screen: the display's size is unknown: ") + SDL_GetError());
            // Nothing has been changed at this point, so the window stays as it was and
            // fullscreen_ stays false.
            return;
        }
        // Size and position must be read before the border, position and size change below, or
        // leaving would restore the full-screen geometry.
        Size(restoreWidth_, restoreHeight_);
        SDL_GetWindowPosition(window_, &restoreX_, &restoreY_);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        // Zero means no geometry was ever saved here, as when the window was in SDL's own full
        // screen; it then keeps the size it has.
        if (restoreWidth_ > 0 && restoreHeight_ > 0) {
            SDL_SetWindowSize(window_, restoreWidth_, restoreHeight_);
            SDL_SetWindowPosition(window_, restoreX_, restoreY_);
        }
    }
    fullscreen_ = on;
    SyncScreen();
}

void Window::Size(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

void Window::DrawableSize(int& w, int& h) const {
    // The renderer's output is what is really drawn on; without one, the window's pixel size.
    if (SDL_Renderer* r = SDL_GetRenderer(window_); r && SDL_GetRendererOutputSize(r, &w, &h) == 0) return;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
}

int Window::GameWidth(int drawableWidth, int drawableHeight) {
    // A 1920 by 1080 drawable allows 810 pixels, so the band is 810 wide with 555 on either side.
    // A 540 by 960 one allows 720 and keeps its 540. With a height of 0 the width is returned
    // unchanged.
    const int widest = static_cast<int>(std::lround(drawableHeight * kWidestAspect));
    return drawableWidth > widest && widest > 0 ? widest : drawableWidth;
}

float Window::GameLeft() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return static_cast<float>(w - GameWidth(w, h)) * 0.5f;
}

void Window::SyncScreen() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    // Recorded so that PumpEvents can tell when the drawable has changed since the last sync.
    drawnWidth_ = w;
    drawnHeight_ = h;
    Screen::SetSize(GameWidth(w, h), h);
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
        int ww = 0, wh = 0;
        Size(ww, wh);
        // Scaled by pixels per window point: 1080 pixels across 540 points turn 96 into 192. When
        // SDL reports no usable value, Screen keeps the DPI it had.
        Screen::SetDpi(ww > 0 ? ddpi * static_cast<float>(w) / static_cast<float>(ww) : ddpi);
    }
}

Vector2 Window::ToPixels(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    Size(ww, wh);
    DrawableSize(dw, dh);
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    // With a 960 by 540 window on a 1920 by 1080 drawable, the point (480, 0) becomes (960 - 555,
    // 1080) = (405, 1080), the top middle of the band. Points over the left bar come out with a
    // negative x.
    return {x * sx - GameLeft(), static_cast<float>(dh) - y * sy};
}

void Window::PumpEvents(InputState& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, input);
    // A size change does not always come as an event (full screen with no window manager), so
    // what is drawn on is checked every frame.
    int w = 0, h = 0;
    DrawableSize(w, h);
    // Zero sizes are skipped so that Screen keeps its last usable size.
    if (w > 0 && h > 0 && (w != drawnWidth_ || h != drawnHeight_)) SyncScreen();
}

void Window::HandleEvent(const SDL_Event& e, InputState& input) {
    if (e.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreen();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        // Window events are acted on before the filter sees them and its answer is ignored, so it
        // cannot hold back a resize or a close.
        if (filter_) filter_(e);
        return;
    }
    if (filter_ && filter_(e)) return;

    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as fingers; the synthesised mouse copy would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const Vector2 p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.InjectPointerDown(p);
            else
                input.InjectPointerUp(p);
            break;
        }
        case SDL_MOUSEMOTION:
            // While a finger holds the pointer, mouse movement is dropped so the two do not pull
            // it back and forth.
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) break;
            input.InjectPointerMove(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger is the pointer; later fingers are ignored until it lifts.
            if (e.type == SDL_FINGERDOWN && !fingerActive_) {
                fingerActive_ = true;
                fingerId_ = e.tfinger.fingerId;
            } else if (!fingerActive_ || e.tfinger.fingerId != fingerId_) {
                // A second finger's touch ends up here, because fingerActive_ is already set and
                // its id differs, as do its later moves and its lift.
                break;
            }
            int dw = 1, dh = 1;
            DrawableSize(dw, dh);
            // Finger positions are fractions of the window, so they are multiplied by the drawable
            // size directly and do not go through ToPixels. On a 1920 by 1080 drawable, (0.5,
            // 0.25) becomes (960 - 555, 810) = (405, 810).
            const Vector2 p{e.tfinger.x * static_cast<float>(dw) - GameLeft(),
                            (1.0f - e.tfinger.y) * static_cast<float>(dh)};
            if (e.type == SDL_FINGERDOWN) {
                input.InjectPointerDown(p);
            } else if (e.type == SDL_FINGERMOTION) {
                input.InjectPointerMove(p);
            } else {
                input.InjectPointerUp(p);
                fingerActive_ = false;
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its values with the opposite sign, so negating them gives
            // both kinds the same direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.InjectScroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_KEYDOWN: {
            // A held key is injected once, on the first press, and not for the repeats.
            if (e.key.repeat) break;
            const std::string name = InputKeyName(e.key.keysym.sym);
            if (name.empty()) break;
            input.InjectKey(name);
            break;
        }
        default:
            break;
    }
}

}  // namespace vk
