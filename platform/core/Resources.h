#pragma once
// Assets by resource path ("Levels/Level12", "Prefabs/UI/LoadingCanvas", "AudioLibrary"), resolved
// under the resource roots: the repository's assets/ folder and the build's generated assets
// (rendered sounds). A path may omit its extension; .json, .txt and .ini are tried in that order.
#include <optional>
#include <string>
#include <vector>

namespace vk::Resources {

// Replaces the roots (searched in order). The game sets them at start from the build's locations.
void SetRoots(std::vector<std::string> roots);
const std::vector<std::string>& Roots();

// The file a resource path resolves to, or nothing. Paths that climb out of the roots (".."),
// absolute paths and empty paths resolve to nothing.
std::optional<std::string> Resolve(const std::string& resourcePath);
// Whole text of a resource; a missing one is logged (warning) and yields nothing.
std::optional<std::string> LoadText(const std::string& resourcePath);
bool Exists(const std::string& resourcePath);

}  // namespace vk::Resources
