#pragma once
// What the game does when a level or a scene cannot be built (its file missing or broken; the
// error naming the file is already logged). A run that was to end with its level (--exit-on-end)
// ends at once with HeadlessLevelRun::kContentFaultExitCode rather than wait in an empty room. A
// player is told by a notice and taken back to the main menu (to the level picker of the mode, for
// a level); only when the menu itself, or the loading scene, cannot be built does the game stop.
#include <string>

namespace vk {

class Runtime;

namespace UnloadableContent {

// The game room opened, but its level could not be set up.
void LevelFailed(Runtime& runtime);
// Scene `sceneName` could not be built. Called from inside the scene change, so the way back is
// queued straight on the runtime (the loading screen still counts itself busy with this change).
void SceneFailed(Runtime& runtime, const std::string& sceneName);

}  // namespace UnloadableContent
}  // namespace vk
