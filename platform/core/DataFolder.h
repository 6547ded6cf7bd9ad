#pragma once
// The persistent data folder: where saves live. Defaults to $XDG_DATA_HOME/vantor-kell (or
// ~/.local/share/vantor-kell); --data-dir overrides it. File names are plain names inside the
// folder: anything with a path separator or "..", or empty, is refused.
#include <optional>
#include <string>
#include <vector>

namespace vk::DataFolder {

void SetPath(const std::string& folder);
const std::string& Path();
std::string DefaultPath();

struct FileWrite {
    std::string name;
    std::string text;
};

// Reads and existence checks see every write queued before them (SaveWriter).
bool Exists(const std::string& fileName);
// Whole text, or nothing when missing or unreadable (`reason` then says why, as the system does).
std::optional<std::string> ReadText(const std::string& fileName, std::string* reason = nullptr);
// Replaces the file atomically: writes a temporary file of a name no other run uses, flushes it to
// disk, renames it over the old file. A crash at any moment leaves either the old or the new
// content, never a truncated file. On failure the old file is untouched and `reason` says why.
bool WriteText(const std::string& fileName, const std::string& text, std::string* reason = nullptr);
// Replaces all the files as one change: the new texts are flushed to temporary files, a journal
// naming them is committed, then they are renamed into place. After a crash at any moment, the next
// Recover() leaves either all of them or none with their new content.
bool WriteTogether(const std::vector<FileWrite>& files, std::string* reason = nullptr);
bool Remove(const std::string& fileName);
// Renames a file inside the folder (used to move an unreadable save aside).
bool Rename(const std::string& fromName, const std::string& toName);
std::string FullPath(const std::string& fileName);

// Takes the folder's advisory lock for this process (kept until Unlock or exit). False, with
// `error` set, when another process holds it or the folder cannot be used. A folder that takes no
// writes at all (read-only, or not this user's to write), where not even the lock file can be
// made, needs no lock, for this copy can change nothing there: given `unlockedReason`, that case
// returns true without the lock and sets it to the system's reason.
bool Lock(std::string& error, std::string* unlockedReason = nullptr);
void Unlock();
// Finishes a group of writes a crash interrupted, and removes temporary files of runs that died.
// Only call it while holding the lock.
void Recover();

// The journal of an unfinished group, and the lock file: never saves themselves.
inline constexpr const char* kJournalName = "saves.journal";
inline constexpr const char* kLockName = ".lock";

}  // namespace vk::DataFolder
