#pragma once
// Scripted input for headless runs, demos and tests. One event a line:
//   <seconds> down|move|up <x> <y>                  window pixels, origin top-left (as the OS reports)
//   <seconds> down-world|move-world|up-world <x> <y> world units, through the main camera
//   <seconds> key <Name>                            a key press (names as in Input.h; others are refused)
//   <seconds> tap <ObjectName>                      press the centre of the first active, visible UI
//                                                   element of that name, release it a frame later
// '#' starts a comment; blank lines are ignored. Times are seconds of real time since the start and
// must not go backwards. Times and coordinates must be finite; coordinates at most 1e6 either way.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

class InputState;

struct InputScriptEvent {
    enum class Kind { Down, Move, Up, Key, Tap };
    double time = 0.0;
    Kind kind = Kind::Down;
    bool world = false;
    Vector2 point{};
    std::string key;  // Key: the key's name; Tap: the object's name
    int line = 0;     // in the script's text, for messages
};

class InputScript {
public:
    // Limits of a script: bigger is a mistake (a device file, a log given by accident).
    static constexpr size_t kMaxBytes = 16 * 1024 * 1024;
    static constexpr int kMaxLines = 1000000;
    static constexpr float kMaxCoordinate = 1000000.0f;
    static constexpr double kMaxTime = 1000000.0;  // seconds: an event later than that never comes

    // Parses the text; on the first bad line returns nothing and sets error to
    // "<source>:<line>: <what is wrong>".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& source,
                                            std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // Feeds every event due by `now` (real seconds) into the input state. World points are
    // converted through Camera::main() at the moment they are fed. `fed`, when given, sees each
    // event as it goes in.
    void Feed(double now, InputState& input, const std::function<void(const InputScriptEvent&)>& fed = {});
    // Where a tap's object is on the screen (pixels, origin bottom-left), or nothing when no such
    // element is there. Without a locator, or when it finds nothing, the tap is recorded as missed
    // and no further events are fed.
    void SetTapLocator(std::function<std::optional<Vector2>(const std::string& objectName)> locator) {
        locator_ = std::move(locator);
    }
    // The tap that found nothing to press, if any.
    const InputScriptEvent* missedTap() const { return missed_ ? &*missed_ : nullptr; }
    bool finished() const { return next_ >= events_.size() && !pendingRelease_; }
    const std::vector<InputScriptEvent>& events() const { return events_; }

private:
    std::vector<InputScriptEvent> events_;
    size_t next_ = 0;
    std::function<std::optional<Vector2>(const std::string&)> locator_;
    std::optional<Vector2> pendingRelease_;  // a tap's release, fed on the next call
    std::optional<InputScriptEvent> missed_;
};

}  // namespace vk
