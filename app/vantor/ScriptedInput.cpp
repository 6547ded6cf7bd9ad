/*
 * Feeds a run's input from a loaded script, measuring event times from a movable start. Load
 * installs a script, StartClock sets its zero and Feed passes it the elapsed time.
 */
#include "app/vantor/ScriptedInput.h"

#include <filesystem>

namespace vk {

std::string ScriptedInput::LevelScriptPath(const std::string& dir, GameMode mode, int level) {
    const std::string name =
        (mode == GameMode::Rocket ? "LevelRocket" : "Level") + std::to_string(level) + ".txt";
    return (std::filesystem::path(dir) / name).string();
}

// A failed load leaves the previous script and its path in place.
bool ScriptedInput::Load(const std::string& path, std::string& error, bool holdForClock) {
    auto loaded = InputScript::Load(path, error);
    if (!loaded) return false;
    script_ = std::move(loaded);
    path_ = path;
    // A new script knows no locator, so the stored one is handed over again.
    if (locator_) script_->SetTapLocator(locator_);
    waiting_ = holdForClock;
    return true;
}

void ScriptedInput::StartClock(double realtime) {
    start_ = realtime;
    waiting_ = false;
}

void ScriptedInput::SetTapLocator(std::function<std::optional<Vector2>(const std::string&)> locator) {
    locator_ = std::move(locator);
    if (script_) script_->SetTapLocator(locator_);
}

void ScriptedInput::Feed(double realtime, InputState& input,
                         const std::function<void(const InputScriptEvent&)>& fed) {
    if (!script_ || waiting_) return;
    // With the clock started at 10.0, a call at 12.5 feeds script time 2.5.
    script_->Feed(realtime - start_, input, fed);
}

}  // namespace vk
