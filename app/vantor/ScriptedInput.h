#pragma once
// The scripted input of a run: one script for the whole run (--script), or one for each level
// played (--script-dir), whose times count from the moment that level's game room opens. Between
// a level's end and the next game room nothing is fed.
#include <functional>
#include <optional>
#include <string>

#include "core/GameMode.h"
#include "platform/core/InputScript.h"

namespace vk {

class ScriptedInput {
public:
    // <dir>/Level<K>.txt, or <dir>/LevelRocket<K>.txt in the rocket mode.
    static std::string LevelScriptPath(const std::string& dir, GameMode mode, int level);

    // Replaces the script; false, with the reason in `error`, when the file is bad. Its times count
    // from the run's start, or, when held for the clock, nothing is fed until StartClock.
    bool Load(const std::string& path, std::string& error, bool holdForClock = false);
    void StartClock(double realtime);

    bool active() const { return script_.has_value(); }
    // Events are still to come (also while the script waits for its clock).
    bool pending() const { return script_ && (waiting_ || !script_->finished()); }
    const std::string& path() const { return path_; }
    const InputScriptEvent* missedTap() const { return script_ ? script_->missedTap() : nullptr; }

    void SetTapLocator(std::function<std::optional<Vector2>(const std::string&)> locator);
    void Feed(double realtime, InputState& input, const std::function<void(const InputScriptEvent&)>& fed);

private:
    std::optional<InputScript> script_;
    std::string path_;
    std::function<std::optional<Vector2>(const std::string&)> locator_;
    double start_ = 0.0;
    bool waiting_ = false;
};

}  // namespace vk
