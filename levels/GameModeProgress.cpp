#include "levels/GameModeProgress.h"

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "profile/EncryptedFile.h"
#include "profile/SaveQuarantine.h"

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

bool GameModeProgress::LoadProgress() {
    const std::string file = PROGRESS_FILE();
    if (!EncryptedFile::FileExists(file)) return false;
    if (EncryptedFile::KEY().empty()) {
        // Without its key the file is not damaged, only closed to us: keep it and save nothing.
        saveBlocked_ = true;
        return false;
    }
    std::string error;
    auto text = EncryptedFile::ReadFile(file, &error);
    LvlStatusListSerializable saved;
    if (text) {
        // A file without the list, or with fields of the wrong type, is not ours to trust either.
        auto json = OrderedJson::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            error = "not a JSON object";
        } else if (!json.contains("LevelsCompleted") || !json["LevelsCompleted"].is_array()) {
            error = "no LevelsCompleted list";
        } else {
            JsonReader reader(json, file);
            saved.Reflect(reader);
            if (!reader.errors().empty()) error = reader.errors().front();
        }
    }
    if (!text && error.empty()) error = "cannot be decrypted";
    if (!text || !error.empty()) {
        // Never write over a save we cannot read: move it aside first, and if even that fails keep
        // the old file and refuse to save for the rest of the run.
        saveBlocked_ = !SaveQuarantine::MoveAside(file, error).has_value();
        return false;
    }
    levelsCompleted.assign(saved.LevelsCompleted.begin(), saved.LevelsCompleted.end());
    return true;
}

void GameModeProgress::CreateDefaultProgress() {
    levelsCompleted.clear();
    LevelProgress& first = GetLevelStatus(1);
    if (gameMode == GameMode::Standard) first.setUnlocked();
    SaveProgress();
}

bool GameModeProgress::SaveProgress() {
    const std::string file = PROGRESS_FILE();
    if (saveBlocked_) {
        Log::Error("[SAVE GAME] " + file + " is unreadable and could not be moved aside; not saving over it");
        return false;
    }
    LvlStatusListSerializable saved;
    saved.LevelsCompleted.assign(levelsCompleted.begin(), levelsCompleted.end());
    if (!EncryptedFile::WriteFile(file, ToJson(saved))) {
        Log::Error("[SAVE GAME] Could not write " + file);
        return false;
    }
    return true;
}

LevelProgress& GameModeProgress::GetLevelStatus(int absoluteLevelId) {
    for (auto& entry : levelsCompleted)
        if (entry.absoluteLevelId == absoluteLevelId) return entry;
    levelsCompleted.push_back(LevelProgress::WithLock(absoluteLevelId, true));
    return levelsCompleted.back();
}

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
    if (entry.isLocked) OnLockedLevelUnlocked.Invoke(gameMode, levelId - 1);
    entry.setUnlocked();
}

const LevelProgress* GameModeProgress::LastUnlockedLevel() const {
    if (levelsCompleted.empty()) return nullptr;
    const LevelProgress* pick = &levelsCompleted.front();
    for (size_t i = 1; i < levelsCompleted.size(); ++i) {
        const LevelProgress& entry = levelsCompleted[i];
        if (!entry.isLocked && entry.absoluteLevelId > pick->absoluteLevelId) pick = &entry;
    }
    return pick;
}

int GameModeProgress::GetStarsInMode() const {
    int stars = 0;
    for (const auto& entry : levelsCompleted) stars += entry.levelScore;
    return stars;
}

bool GameModeProgress::IsUnlocked() {
    return !GetLevelStatus(1).isLocked;
}

void GameModeProgress::Unlock() {
    GetLevelStatus(1).setUnlocked();
    SaveProgress();
}

}  // namespace vk
