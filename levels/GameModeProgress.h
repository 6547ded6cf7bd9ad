#pragma once
// One mode's saved progress: an entry per level touched so far, in the order entries were created,
// kept in "pgrs_<mode number>.bin" inside the encrypted container.
#include <deque>
#include <string>

#include "core/GameMode.h"
#include "core/Subject.h"
#include "levels/LevelProgress.h"
#include "platform/data/JsonValues.h"

namespace vk {

class GameModeProgress {
public:
    static constexpr const char* RAW_PROGRESS_FILE = "pgrs_";
    static constexpr const char* PROGRESS_FILE_EXTENSION = ".bin";

    // Raised with the mode and the level before it when a locked level is unlocked (analytics
    // reports it as that level finished).
    static inline thread_local Multicast<GameMode, int> OnLockedLevelUnlocked;

    // Loads the mode's file, or creates and saves the default progress when there is none.
    explicit GameModeProgress(GameMode mode);
    static GameModeProgress Build(GameMode mode) { return GameModeProgress(mode); }

    GameMode GetGameMode() const { return gameMode; }
    std::string PROGRESS_FILE() const;
    bool IsProgressSerialized() const;

    // What a progress file must hold: its list, and every entry a real level with 0 to 3 stars,
    // once. Adds a line to `faults` for each problem.
    static void CheckSaved(const OrderedJson& json, LvlStatusListSerializable& saved,
                           const std::string& source, std::vector<std::string>& faults);

    void InitializeGameModeProgress();
    // False when the file could not be read; it is then moved aside and the list left unchanged.
    bool LoadProgress();
    void CreateDefaultProgress();
    // False when the file could not be written, or when an unreadable file could not be moved aside
    // (it is never written over).
    bool SaveProgress();

    // The level's entry, appended locked with score 0 if the level has none yet. References stay
    // valid while this progress lives (entries are only ever appended).
    LevelProgress& GetLevelStatus(int absoluteLevelId);
    void CompleteLvl(int absoluteLevelId, int stars);
    // Keeps the best score: a lower one never replaces it.
    void SetLevelScore(int levelId, int score);
    void UnlockLevel(int levelId);
    // The highest unlocked level, or the first entry when none is unlocked; null for no entries.
    const LevelProgress* LastUnlockedLevel() const;
    int GetStarsInMode() const;
    bool IsUnlocked();
    void Unlock();

    GameMode gameMode = GameMode::Non;
    std::deque<LevelProgress> levelsCompleted;

private:
    std::string blockReason_;  // set while a file we could not read is still in the way
};

}  // namespace vk
