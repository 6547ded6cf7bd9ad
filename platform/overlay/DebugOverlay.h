#pragma once
// Dear ImGui on top of the frame, for developer tools. Game code registers draw callbacks that
// make ImGui calls; each frame the renderer's Present begins an ImGui frame, runs them, and draws
// the result over the game. A built-in frame-time panel (frames per second, milliseconds per
// frame over the last two seconds) can be switched on by the developer console.
// Back ends without a window (headless runs, off-screen targets) never start ImGui: the overlay
// is null there, callbacks are not called and frame times are still recorded.
#include <array>
#include <functional>
#include <string>
#include <vector>

struct SDL_Renderer;
union SDL_Event;

namespace vk {

class Window;

class DebugOverlay {
public:
    using DrawFn = std::function<void()>;

    int Add(const std::string& name, DrawFn draw);
    void Remove(int id);
    size_t callbackCount() const { return callbacks_.size(); }

    bool visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    // Visible with something to draw.
    bool active() const { return visible_ && (!callbacks_.empty() || frameTimeVisible_); }
    // ImGui wants the pointer or the keyboard (over one of its windows, typing in a field).
    bool wantsMouse() const;
    bool wantsKeyboard() const;
    long long framesDrawn() const { return framesDrawn_; }

    // The frame-time panel.
    bool frameTimeVisible() const { return frameTimeVisible_; }
    void SetFrameTimeVisible(bool on) { frameTimeVisible_ = on; }
    void ToggleFrameTime() { frameTimeVisible_ = !frameTimeVisible_; }
    // Real seconds of one frame; the renderer records every presented frame.
    void RecordFrameTime(float seconds);
    // Over the recorded window (up to kFrameHistory frames); 0 before any frame.
    float averageFrameTime() const;
    float worstFrameTime() const;
    static constexpr int kFrameHistory = 120;

    // --- used by the SDL back end -------------------------------------------------------------
    // Feeds ImGui; true when it takes the event away from the game.
    bool HandleEvent(const SDL_Event& event);
    // Builds a new ImGui frame (newFrame) or draws the last one again (read-back of a frame).
    void Render(Window* window, SDL_Renderer* renderer, bool newFrame);
    static void ShutdownBackend(SDL_Renderer* renderer);

private:
    struct Entry {
        int id;
        std::string name;
        DrawFn draw;
    };
    void DrawFrameTimePanel();

    std::vector<Entry> callbacks_;
    int nextId_ = 1;
    bool visible_ = true;
    bool frameTimeVisible_ = false;
    long long framesDrawn_ = 0;
    std::array<float, kFrameHistory> frameTimes_{};
    int frameCount_ = 0;  // recorded so far, capped at kFrameHistory
    int frameNext_ = 0;   // ring position
};

}  // namespace vk
