#pragma once
// Owner of the player profile: loads it at start, saves it encrypted to the data folder whenever a
// caller finished a change, counts play time, and copies it to and from the cloud saved game.
#include <chrono>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/core/Routine.h"
#include "platform/services/cloud/SavedGameTypes.h"
#include "profile/PlayerData.h"

namespace vk {

class SavedGameService;

class UserPreferences : public Singleton<UserPreferences> {
    VK_COMPONENT(UserPreferences)

public:
    static constexpr const char* GPGSSaveName = "Vantor_Kell";
    // The profile key (setting "profileKey"); it also encodes the cloud copy.
    static const std::string& DESKey();

    // The live record and its save through the singleton; null / nothing once it has shut down.
    static PlayerData* Live();
    static void SaveLive();

    std::string userPreferencesFile = "userPreferences.dat";
    PlayerData playerData;
    std::chrono::system_clock::time_point lastRemoteSaveDate =
        std::chrono::sys_days{std::chrono::year{1900} / 1 / 1};
    float remoteSaveInterval = 60.0f;
    // Real seconds start-up waits for the cloud copy before it loads the local data alone.
    static constexpr double kRemoteLoadTimeout = 5.0;
    int playTimeSaveInterval = 10;
    std::optional<PlayerData> remoteData;  // read from the cloud, taken by the next Load()
    bool initialized = false;
    bool loadingCompleted = false;
    bool waitingForGPGS = false;

    void Start() override;

    // Run by the loading scene, which waits for it: load (local or cloud record), start the
    // play-time clock, rebuild the daily-bonus dates.
    Routine InitializePlayerData();
    void Load();
    // The local record; defaults when there is none, or when the file is unreadable (it is then
    // moved aside, never overwritten). Fields it cannot read keep their defaults; the original is
    // then kept aside under the same name.
    PlayerData LoadFromFile();

    // saveDate = now, then the local file. False when it could not be written, or when an
    // unreadable profile could not be moved aside (logged; the old file stays untouched).
    bool Save();
    bool SaveLocal(const std::string& data);
    // JSON, then DES and Base64 with the profile key; "" only if encryption failed (logged).
    std::string GetEncryptedPlayerData();
    void UpdateDateOfPlayerDataSave();
    std::string CreateUserPreferencesJson() { return ""; }

    // Cloud copy. Answers arrive on later frames through the saved-game service. One that does not
    // read whole is kept in the data folder under this name (with the quarantine suffix) before
    // the next cloud save writes over it: it may hold progress the local file lacks.
    static constexpr const char* kCloudCopyName = "Vantor_Kell.cloud";
    void LoadRemote();
    void SaveRemote(const std::string& data);
    void TestSave();
    bool HaveSaveRemotePermission() const;
    void SaveRemotePreferencessData(const std::string& data);

    bool IsPlayTimeClockRunning() const { return clock_.IsRunning(); }

private:
    Routine PlayTimeClock();
    SavedGameService& SavedGames();
    void OnRemoteRead(SavedGameRequestStatus status, const std::string& text);
    void KeepCloudCopy(const std::string& text, const std::string& reason);

    RoutineHandle clock_;
    std::string blockReason_;  // set while the local file must not be written over, saying why
    bool localClean_ = true;   // the last local read had no unreadable field
    bool remoteClean_ = true;  // nor the cloud record in remoteData
    // Set while the cloud copy must not be written over (it did not read whole and no copy of it
    // could be kept), saying why.
    std::string remoteBlockReason_;
};

}  // namespace vk
