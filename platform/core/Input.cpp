/*
 * Turns injected pointer and key events into per-frame state, and lets level code read it through
 * the current runtime. Injection comes before the frame, and EndFrame must follow it, or a press
 * would count as new again in the next frame.
 */
#include "platform/core/Input.h"

#include "platform/core/Runtime.h"

namespace vk {

void InputState::InjectPointerDown(Vector2 p) {
    position_ = p;
    down_ = true;
    held_ = true;
}

void InputState::InjectPointerUp(Vector2 p) {
    position_ = p;
    up_ = true;
    held_ = false;
}

void InputState::EndFrame() {
    // A claim made in the frame of the press carries over until the release; one made later lasts
    // a single frame. The release frame itself still reads as claimed, since claimHeld_ is dropped
    // only here, after the frame's readers have run.
    if (down_ && claimed_) claimHeld_ = true;
    if (up_ || !held_) claimHeld_ = false;
    down_ = false;
    up_ = false;
    claimed_ = claimHeld_;
    keysDown_.clear();
    scroll_ = {};
}

namespace Input {
// A press the UI took is invisible to level input for its whole duration.
bool GetMouseButtonDown(int) {
    auto& in = Runtime::Current().input();
    return in.pointerDown() && !in.pointerClaimedByUI();
}
bool GetMouseButton(int) {
    auto& in = Runtime::Current().input();
    return in.pointerHeld() && !in.pointerClaimedByUI();
}
bool GetMouseButtonUp(int) {
    auto& in = Runtime::Current().input();
    return in.pointerUp() && !in.pointerClaimedByUI();
}
Vector2 mousePosition() {
    return Runtime::Current().input().pointerPosition();
}
bool GetKeyDown(const std::string& name) {
    return Runtime::Current().input().keyDown(name);
}

bool IsKeyName(const std::string& name) {
    static const std::set<std::string> kNamed = {"Escape",    "BackQuote", "F11",  "Space", "Return", "Tab",
                                                 "Backspace", "Up",        "Down", "Left",  "Right"};
    // Single letters must be upper case: "R" passes, "r" does not.
    if (name.size() == 1) return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
    return kNamed.count(name) > 0;
}
}  // namespace Input

}  // namespace vk
