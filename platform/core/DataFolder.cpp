/*
 * Stores named files in one data folder so that an interrupted save leaves either the old or the
 * new contents. WriteTogether writes flushed temporaries, records a group of files in a journal,
 * then renames each temporary over its target; Recover replays a journal left behind and sweeps up
 * stray temporaries. Lock keeps a second running copy out and should be held before Recover. The
 * folder path and lock descriptor are process-wide, and the calls that read, rename or remove
 * files flush SaveWriter first.
 */
#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"

namespace fs = std::filesystem;

namespace vk::DataFolder {
namespace {
// Recover recognises temporaries by this mark, so TemporaryName and the sweep must agree on it.
constexpr const char* kTmpMark = ".tmp-";

// Worked out from the environment on first use, then kept until SetPath replaces it.
std::string& Folder() {
    static std::string folder = DefaultPath();
    return folder;
}

// -1 means no lock is held; otherwise the open descriptor itself carries the lock.
int& LockFd() {
    static int fd = -1;
    return fd;
}

// Without separators or dot names, a name joined to the folder stays directly inside it: "a/b" and
// ".." fail, "a..b" passes.
bool ValidName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

void SetReason(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
}

// A name no other run or earlier write of this run uses, so two copies never trip over each
// other's half-written files.
std::string TemporaryName(const std::string& name) {
    static std::atomic<unsigned long> counter{0};
    // In process 1234 the first name for "a.json" is "a.json.tmp-1234-1"; the counter is atomic,
    // so threads get different numbers.
    return name + kTmpMark + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Syncing a file does not make its directory entry durable; renames need the folder itself synced.
bool FlushFolder() {
    int fd = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes `text` to the temporary `tmpName` and flushes it to disk.
bool WriteFlushed(const std::string& tmpName, const std::string& text, std::string* reason) {
    const std::string path = FullPath(tmpName);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetReason(reason, SystemReason(errno));
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take only part of the text, so p and left advance by what was accepted; an
        // interrupted call is simply retried.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetReason(reason, SystemReason(errno));
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The contents must be on disk before the caller renames the file, or a crash could leave the
    // final name pointing at missing data.
    if (::fsync(fd) != 0) {
        SetReason(reason, SystemReason(errno));
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    // close can still report a write error, so it counts as a failed save; the descriptor is not
    // closed a second time.
    if (::close(fd) != 0) {
        SetReason(reason, SystemReason(errno));
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

bool RenameInFolder(const std::string& from, const std::string& to, std::string* reason) {
    if (std::rename(FullPath(from).c_str(), FullPath(to).c_str()) == 0) return true;
    SetReason(reason, SystemReason(errno));
    return false;
}

bool MakeFolder(std::string* reason) {
    std::error_code ec;
    // The return value is false for a folder that already exists, so only ec tells failure apart.
    fs::create_directories(Folder(), ec);
    if (!ec) return true;
    SetReason(reason, ec.message());
    return false;
}

void RemoveTemporaries(const std::vector<std::string>& names) {
    for (const auto& n : names) ::unlink(FullPath(n).c_str());
}
}  // namespace

std::string DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "vantor-kell").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "vantor-kell").string();
    return "vantor-kell-data";
}

void SetPath(const std::string& folder) {
    // Flushed while Folder() still names the old folder.
    SaveWriter::Flush();
    Folder() = folder;
}
const std::string& Path() {
    return Folder();
}

std::string FullPath(const std::string& name) {
    return (fs::path(Folder()) / name).string();
}

bool Exists(const std::string& name) {
    SaveWriter::Flush();
    std::error_code ec;
    return ValidName(name) && fs::is_regular_file(FullPath(name), ec);
}

std::optional<std::string> ReadText(const std::string& name, std::string* reason) {
    SaveWriter::Flush();
    if (!ValidName(name)) {
        SetReason(reason, "not a plain file name");
        return std::nullopt;
    }
    std::ifstream in(FullPath(name), std::ios::binary);
    if (!in) {
        SetReason(reason, SystemReason(errno));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        SetReason(reason, "read error");
        return std::nullopt;
    }
    return ss.str();
}

bool WriteText(const std::string& name, const std::string& text, std::string* reason) {
    // A group of one skips the journal, since a single rename already switches from old to new in
    // one step.
    return WriteTogether({{name, text}}, reason);
}

bool WriteTogether(const std::vector<FileWrite>& files, std::string* reason) {
    std::string why;
    // Every name is checked before anything touches the disk. The journal and lock names are
    // refused because a save under them would overwrite the files that Recover and Lock depend on.
    for (const auto& f : files)
        if (!ValidName(f.name) || f.name == kJournalName || f.name == kLockName) {
            why = "'" + f.name + "' is not a name a save may have";
            Log::Error("[SAVE GAME] Refusing to write a data file: " + why);
            SetReason(reason, why);
            return false;
        }
    if (files.empty()) return true;
    // Used only while the targets are still untouched: it removes the temporaries, then counts the
    // targets that exist to word the message. It reads why by reference, so why must be set before
    // the call.
    auto fail = [&](const std::string& what, const std::vector<std::string>& temporaries) {
        RemoveTemporaries(temporaries);
        std::error_code ec;
        size_t earlier = 0;
        for (const auto& f : files) earlier += fs::exists(FullPath(f.name), ec);
        const char* kept = earlier == 0   ? "; nothing was written"
                           : earlier == 1 ? "; the earlier file is kept"
                                          : "; the earlier files are kept";
        Log::Error("[SAVE GAME] Could not save " + what + " in " + Folder() + ": " + why + kept);
        SetReason(reason, why);
        return false;
    };
    std::string names;
    for (const auto& f : files) names += (names.empty() ? "" : " and ") + f.name;
    if (!MakeFolder(&why)) return fail(names, {});

    std::vector<std::string> temporaries;
    for (const auto& f : files) {
        // Listed before it is written, so a failure at any file cleans up this one and those
        // before it.
        temporaries.push_back(TemporaryName(f.name));
        if (!WriteFlushed(temporaries.back(), f.text, &why)) return fail(names, temporaries);
    }
    if (files.size() > 1) {
        // The commit point: once the journal is in place, the group is done even if we die now.
        std::string journal;
        // One line per file, such as "a.json.tmp-1234-1", a tab, "a.json". The closing "end" line
        // lets Recover tell a whole journal from a cut one.
        for (size_t i = 0; i < files.size(); ++i) journal += temporaries[i] + "\t" + files[i].name + "\n";
        journal += "end\n";
        const std::string journalTmp = TemporaryName(kJournalName);
        temporaries.push_back(journalTmp);
        // The journal and the temporaries' folder entries must be durable before the first target
        // is replaced. On failure the journal is unlinked too, so that a later start does not
        // finish a save reported as failed.
        if (!WriteFlushed(journalTmp, journal, &why) || !RenameInFolder(journalTmp, kJournalName, &why) ||
            !FlushFolder()) {
            ::unlink(FullPath(kJournalName).c_str());
            return fail(names, temporaries);
        }
        // The journal's temporary name is gone after the rename, so the list matches files again,
        // index by index.
        temporaries.pop_back();
    }
    for (size_t i = 0; i < files.size(); ++i)
        if (!RenameInFolder(temporaries[i], files[i].name, &why)) {
            // With no journal, a failed rename leaves the target as it was and the temporary can
            // go. In a group the temporaries must stay, because the journal names them.
            if (files.size() == 1) return fail(names, temporaries);
            // Past the commit point: the next start finishes it from the journal.
            Log::Error("[SAVE GAME] Could not finish saving " + names + ": " + why +
                       "; the next start completes it");
            SetReason(reason, why);
            return false;
        }
    // The renames are flushed before the journal is unlinked; in the other order a crash could
    // lose both.
    FlushFolder();
    if (files.size() > 1) ::unlink(FullPath(kJournalName).c_str());
    return true;
}

bool Remove(const std::string& name) {
    SaveWriter::Flush();
    std::error_code ec;
    // A missing file gives false as well, since nothing was removed.
    return ValidName(name) && fs::remove(FullPath(name), ec);
}

bool Rename(const std::string& from, const std::string& to) {
    SaveWriter::Flush();
    if (!ValidName(from) || !ValidName(to)) return false;
    std::error_code ec;
    // An existing target is replaced.
    fs::rename(FullPath(from), FullPath(to), ec);
    return !ec;
}

bool Lock(std::string& error, std::string* unlockedReason) {
    // A repeated call must stop here: a second open of the lock file would be refused by the lock
    // this process already holds.
    if (LockFd() >= 0) return true;
    std::string why;
    if (!MakeFolder(&why)) {
        error = "the data folder " + Folder() + " cannot be made: " + why;
        return false;
    }
    const std::string path = FullPath(kLockName);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Saved now because the read-only attempt below overwrites errno; messages report why creating
    // failed.
    const int createError = errno;
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder still locks
    if (fd < 0) {
        const bool takesNoWrites = createError == EROFS || createError == EACCES || createError == EPERM;
        // A caller that passes unlockedReason accepts running without a lock in a folder that
        // takes no writes. LockFd() stays -1, so Unlock then does nothing.
        if (takesNoWrites && unlockedReason) {
            *unlockedReason = SystemReason(createError);
            return true;
        }
        error = "the data folder " + Folder() + " cannot be locked: " + SystemReason(createError);
        return false;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for the other copy to exit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        error = e == EWOULDBLOCK ? "another copy of the game is using the data folder " + Folder() +
                                       "; close it first, or give this one its own --data-dir"
                                 : "the data folder " + Folder() + " cannot be locked: " + SystemReason(e);
        return false;
    }
    LockFd() = fd;
    return true;
}

void Unlock() {
    // Closing the descriptor releases the lock; the lock file itself stays in the folder.
    if (LockFd() < 0) return;
    ::close(LockFd());
    LockFd() = -1;
}

void Recover() {
    SaveWriter::Flush();
    std::error_code ec;
    if (!fs::is_directory(Folder(), ec)) return;
    if (auto journal = ReadText(kJournalName)) {
        std::istringstream in(*journal);
        std::vector<std::pair<std::string, std::string>> moves;
        std::string line;
        // Stays false when the journal is cut short or has a line without a tab, and then none of
        // its moves are made.
        bool complete = false;
        while (std::getline(in, line)) {
            if (line == "end") {
                complete = true;
                break;
            }
            auto tab = line.find('\t');
            if (tab == std::string::npos) break;
            moves.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
        // A temporary that no longer exists was renamed before the interruption and is skipped: if
        // a run died after the first of two renames, only the second is made here.
        for (const auto& [tmp, name] : moves)
            if (complete && ValidName(tmp) && ValidName(name) && tmp.find(kTmpMark) != std::string::npos &&
                fs::is_regular_file(FullPath(tmp), ec)) {
                if (RenameInFolder(tmp, name, nullptr))
                    Log::Info("[LOAD GAME] Finished the interrupted save of " + name);
            }
        FlushFolder();
        ::unlink(FullPath(kJournalName).c_str());
    }
    // With the lock held no other run is writing: every temporary file left is a dead run's.
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
        const std::string name = entry.path().filename().string();
        // This sweep has to follow the journal replay, which still needs the temporaries it names.
        if (name.find(kTmpMark) != std::string::npos || name.ends_with(".tmp")) fs::remove(entry.path(), ec);
    }
}

}  // namespace vk::DataFolder
