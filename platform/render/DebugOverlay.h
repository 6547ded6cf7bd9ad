#pragma once
// Dear ImGui on top of the frame, for developer tools. Game code registers draw callbacks that
// make ImGui calls; they run once per frame while the overlay is visible and a window exists.
// Headless runs never call them.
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
    bool active() const { return visible_ && !callbacks_.empty(); }
    // ImGui wants the pointer or the keyboard (over one of its windows, typing in a field).
    bool wantsMouse() const;
    bool wantsKeyboard() const;
    long long framesDrawn() const { return framesDrawn_; }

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
    std::vector<Entry> callbacks_;
    int nextId_ = 1;
    bool visible_ = true;
    long long framesDrawn_ = 0;
};

}  // namespace vk
