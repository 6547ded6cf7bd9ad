#pragma once
// The persistent data folder: where saves live. Defaults to $XDG_DATA_HOME/vantor-kell (or
// ~/.local/share/vantor-kell); --data-dir overrides it. File names are plain names inside the
// folder: anything with a path separator or "..", or empty, is refused.
#include <optional>
#include <string>

namespace vk::DataFolder {

void SetPath(const std::string& folder);
const std::string& Path();
std::string DefaultPath();

bool Exists(const std::string& fileName);
// Whole text, or nothing when missing or unreadable.
std::optional<std::string> ReadText(const std::string& fileName);
// Replaces the file atomically: writes "<name>.tmp", flushes it to disk, renames it over the old
// file. A crash at any moment leaves either the old or the new content, never a truncated file.
bool WriteText(const std::string& fileName, const std::string& text);
bool Remove(const std::string& fileName);
// Renames a file inside the folder (used to move an unreadable save aside).
bool Rename(const std::string& fromName, const std::string& toName);
std::string FullPath(const std::string& fileName);

}  // namespace vk::DataFolder
