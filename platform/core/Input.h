#pragma once
// The input model: one primary pointer (mouse or first finger) and key presses, as this frame saw
// them. The window backend, the script player and tests feed it with Inject* before a frame.
// Pointer positions are window pixels with the origin at the bottom-left, y up.
// Key names: "Escape" (the back key), "BackQuote" (developer console), "R", "F11", letters "A".."Z",
// digits "0".."9", "Space", "Return", "Tab", "Backspace", "Up", "Down", "Left", "Right".
#include <set>
#include <string>

#include "platform/core/Math.h"

namespace vk {

class InputState {
public:
    // Pointer
    bool pointerDown() const { return down_; }  // went down this frame
    bool pointerHeld() const { return held_; }  // is down
    bool pointerUp() const { return up_; }      // went up this frame
    Vector2 pointerPosition() const { return position_; }
    bool keyDown(const std::string& name) const { return keysDown_.count(name) > 0; }
    // Mouse-wheel notches turned this frame; y > 0 is away from the player (scrolls up).
    Vector2 scrollDelta() const { return scroll_; }

    // A UI element that takes a press claims it, so level input does not see it.
    bool pointerClaimedByUI() const { return claimed_; }
    void ClaimPointer() { claimed_ = true; }

    void InjectPointerDown(Vector2 p);
    void InjectPointerMove(Vector2 p) { position_ = p; }
    void InjectPointerUp(Vector2 p);
    void InjectKey(const std::string& name) { keysDown_.insert(name); }
    void InjectScroll(Vector2 notches) { scroll_ += notches; }

    // Ends a frame: the per-frame edges clear, the held state stays.
    void EndFrame();

private:
    bool down_ = false, held_ = false, up_ = false, claimed_ = false;
    bool claimHeld_ = false;  // a claimed press stays claimed until release
    Vector2 position_{};
    Vector2 scroll_{};
    std::set<std::string> keysDown_;
};

// Shorthands reading the current runtime's input, in the engine's usual vocabulary.
namespace Input {
bool GetMouseButtonDown(int button = 0);
bool GetMouseButton(int button = 0);
bool GetMouseButtonUp(int button = 0);
Vector2 mousePosition();
bool GetKeyDown(const std::string& name);
// Whether `name` is one of the key names above: a script pressing any other would press nothing.
bool IsKeyName(const std::string& name);
}  // namespace Input

}  // namespace vk
