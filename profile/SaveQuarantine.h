#pragma once
// A save that cannot be read whole is never overwritten: it is renamed to
// "<name>.unreadable-<UTC YYYYMMDDTHHMMSSZ>" so support can still recover it, and the caller goes on
// with defaults. One with only some unreadable fields is copied under the same name instead, and
// the readable rest stays in use.
#include <chrono>
#include <optional>
#include <string>

namespace vk::SaveQuarantine {

// Renames `fileName` (inside the data folder) aside and logs an error naming both files and the
// reason. Returns the new name, or nothing when the file could not be renamed (also logged).
std::optional<std::string> MoveAside(const std::string& fileName, const std::string& reason);
// Keeps a copy of `fileName`, whose text the caller has read, under the same kind of name; the file
// itself stays. `then` ends the line logged, saying what the game does next.
std::optional<std::string> CopyAside(const std::string& fileName, const std::string& text,
                                     const std::string& reason,
                                     const std::string& then = "loaded the readable fields");

// The name MoveAside uses for a file set aside at `when` (before any "-2", "-3" that keeps an
// earlier copy from the same second).
std::string UnreadableName(const std::string& fileName, std::chrono::system_clock::time_point when);

}  // namespace vk::SaveQuarantine
