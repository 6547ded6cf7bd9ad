#pragma once
// Scenes as files: "MainMenu" is assets/Scenes/MainMenu.json, {"objects": [ ...object trees... ]}.
#include <string>

namespace vk {

class Runtime;

namespace SceneLoading {

// Makes runtime.LoadScene(name) build Scenes/<name> (the runtime removes the old scene first and
// logs an error when the file is missing).
void Install(Runtime& runtime);
// Builds the scene's objects now, next to what exists. False when the file is missing or is not a
// scene file.
bool Build(Runtime& runtime, const std::string& sceneName);

}  // namespace SceneLoading
}  // namespace vk
