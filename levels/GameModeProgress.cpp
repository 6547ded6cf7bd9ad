/*
 * Loads, checks, changes and writes back one mode's list of level entries. Construction ends with
 * a list read from the file or with defaults, and the block reason left by the read decides
 * whether later saves may write. Lookups go through GetLevelStatus, which creates entries on
 * demand. SetLevelScore and UnlockLevel change memory alone; CompleteLvl and Unlock also write the
 * file.
 */
#include "levels/GameModeProgress.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/data/JsonRecord.h"
#include "profile/EncryptedFile.h"
#include "profile/SaveFileReader.h"

namespace vk {

GameModeProgress::GameModeProgress(GameMode mode) : gameMode(mode) {
    InitializeGameModeProgress();
}

std::string GameModeProgress::PROGRESS_FILE() const {
    return std::string(RAW_PROGRESS_FILE) + std::to_string(GameModeNumber(gameMode)) +
           PROGRESS_FILE_EXTENSION;
}

bool GameModeProgress::IsProgressSerialized() const {
    return EncryptedFile::FileExists(PROGRESS_FILE());
}

void GameModeProgress::InitializeGameModeProgress() {
    if (IsProgressSerialized() && LoadProgress()) return;
    // No file, or one moved aside as unreadable: start from the defaults. If it could not be moved,
    // the save inside refuses and the old file stays as it is.
    CreateDefaultProgress();
}

void GameModeProgress::CheckSaved(const OrderedJson& json, LvlStatusListSerializable& saved,
                                  const std::string& source, std::vector<std::string>& faults) {
    // A record read without the list and one with an empty list both end up with no entries, so
    // the raw JSON is asked. An empty array passes.
    auto list = json.find("LevelsCompleted");
    if (list == json.end() || !list->is_array()) {
        faults.push_back(source + ": no LevelsCompleted list");
        return;
    }
    std::set<int> seen;
    for (size_t i = 0; i < saved.LevelsCompleted.size(); ++i) {
        const LevelProgress& e = saved.LevelsCompleted[i];
        const std::string where = source + ": LevelsCompleted[" + std::to_string(i) + "]";
        // Ids below 1 never reach the set, so two entries with id 0 give two range faults and no
        // repeat fault.
        if (e.absoluteLevelId < 1)
            faults.push_back(where + ".absoluteLevelId is out of range (" +
                             std::to_string(e.absoluteLevelId) + ")");
        else if (!seen.insert(e.absoluteLevelId).second)
            faults.push_back(where + ".absoluteLevelId repeats level " + std::to_string(e.absoluteLevelId));
        if (e.levelScore < 0 || e.levelScore > 3)
            faults.push_back(where + ".levelScore is out of range (" + std::to_string(e.levelScore) + ")");
    }
}

bool GameModeProgress::LoadProgress() {
    const std::string file = PROGRESS_FILE();
    // A file with any unreadable field is not ours to trust: it is moved aside whole, and if even
    // that fails it stays as it is and nothing is saved over it for the rest of the run.
    auto read = ReadSaveFile<LvlStatusListSerializable>(file, EncryptedFile::KEY(), FieldFaults::RefuseFile,
                                                        &CheckSaved);
    // Kept before the early return, so a failed read still hands its reason to SaveProgress,
    // including the save made by CreateDefaultProgress.
    blockReason_ = read.blockReason;
    if (!read.Loaded()) return false;
    levelsCompleted.assign(read.record.LevelsCompleted.begin(), read.record.LevelsCompleted.end());
    return true;
}

void GameModeProgress::CreateDefaultProgress() {
    levelsCompleted.clear();
    // The new entry starts locked. Only Standard opens it here; another mode's level 1 stays
    // locked until Unlock.
    LevelProgress& first = GetLevelStatus(1);
    if (gameMode == GameMode::Standard) first.setUnlocked();
    SaveProgress();
}

bool GameModeProgress::SaveProgress() {
    const std::string file = PROGRESS_FILE();
    if (!blockReason_.empty()) {
        Log::Error("[SAVE GAME] Not saving " + file + ": " + blockReason_);
        return false;
    }
    LvlStatusListSerializable saved;
    saved.LevelsCompleted.assign(levelsCompleted.begin(), levelsCompleted.end());
    return EncryptedFile::WriteFile(file, ToJson(saved));
}

// Merely asking about a level adds it in memory, and the next successful save writes it out. The
// list is a deque because push_back there leaves earlier references valid, which callers holding
// an entry rely on; a vector could move them.
LevelProgress& GameModeProgress::GetLevelStatus(int absoluteLevelId) {
    for (auto& entry : levelsCompleted)
        if (entry.absoluteLevelId == absoluteLevelId) return entry;
    levelsCompleted.push_back(LevelProgress::WithLock(absoluteLevelId, true));
    return levelsCompleted.back();
}

// With level 4 already at 3 stars, CompleteLvl(4, 2) keeps the 3, unlocks level 5 and saves once
// after both changes.
void GameModeProgress::CompleteLvl(int absoluteLevelId, int stars) {
    SetLevelScore(absoluteLevelId, stars);
    UnlockLevel(absoluteLevelId + 1);
    SaveProgress();
}

void GameModeProgress::SetLevelScore(int levelId, int score) {
    LevelProgress& entry = GetLevelStatus(levelId);
    if (score > entry.levelScore) entry.levelScore = score;
}

void GameModeProgress::UnlockLevel(int levelId) {
    LevelProgress& entry = GetLevelStatus(levelId);
    // Raised only on the change from locked to unlocked, so replaying a level does not raise it
    // again. Listeners run before the flag is cleared and still find the entry locked. Unlocking
    // level 5 passes 4.
    if (entry.isLocked) OnLockedLevelUnlocked.Invoke(gameMode, levelId - 1);
    entry.setUnlocked();
}

const LevelProgress* GameModeProgress::LastUnlockedLevel() const {
    if (levelsCompleted.empty()) return nullptr;
    const LevelProgress* pick = &levelsCompleted.front();
    // Entries stand in creation order, not by id, so the whole list is scanned. Ids 1 and 2
    // unlocked with 3 locked give level 2.
    for (size_t i = 1; i < levelsCompleted.size(); ++i) {
        const LevelProgress& entry = levelsCompleted[i];
        if (!entry.isLocked && entry.absoluteLevelId > pick->absoluteLevelId) pick = &entry;
    }
    return pick;
}

int GameModeProgress::GetStarsInMode() const {
    int stars = 0;
    for (const auto& entry : levelsCompleted) stars = SaturatingAdd(stars, entry.levelScore);
    return stars;
}

bool GameModeProgress::IsUnlocked() {
    // Not const: without an entry for level 1 the lookup appends a locked one, and the answer is
    // false.
    return !GetLevelStatus(1).isLocked;
}

void GameModeProgress::Unlock() {
    GetLevelStatus(1).setUnlocked();
    SaveProgress();
}

}  // namespace vk
