/*
 * Keeps the player's record in memory and moves it between an encrypted local file and an
 * encrypted cloud copy. InitializePlayerData() asks the cloud first, waits a few seconds at most,
 * then Load() picks one of the two records and the play-time clock starts. Save() stamps the date,
 * encrypts once, writes the local file and then offers the same text to the cloud. Cloud answers
 * come through callbacks, which meet the waiting routine in waitingForGPGS and remoteData. Two
 * block reasons, one per copy, stop writes over data that could not be read or set aside.
 */
#include "profile/UserPreferences.h"

#include <nlohmann/json.hpp>

#include "core/GameActions.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SaveWriter.h"
#include "platform/core/Time.h"
#include "platform/services/cloud/SavedGameService.h"
#include "profile/DES.h"
#include "profile/LocalClock.h"
#include "profile/PlayerDataLimits.h"
#include "profile/SaveFileReader.h"
#include "profile/SaveQuarantine.h"
#include "profile/StorageSettings.h"

namespace vk {
namespace {

// The cloud record as the log shows it: the player's name and id are kept out of the log, which
// other tools and crash reports read, while the file itself stays encrypted.
std::string RecordForLog(const std::string& json) {
    // Parsing runs with exceptions off: bad text gives a discarded value, which is not an object,
    // so only its length is logged.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!record.is_object()) return "(" + std::to_string(json.size()) + " bytes, not a JSON object)";
    for (const char* personal : {"playerName", "userId"})
        if (auto it = record.find(personal);
            it != record.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            *it = "(hidden)";
    // The replace handler matters because dump() would otherwise throw on text that is not valid
    // UTF-8.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

const std::string& UserPreferences::DESKey() {
    return StorageSettings::Get().profileKey;
}

void UserPreferences::Start() {
    // Skipped once InitializePlayerData() has begun, or this late load would replace the record
    // chosen there.
    if (!initialized) playerData = LoadFromFile();
}

Routine UserPreferences::InitializePlayerData() {
    // Set before the wait below, so a Start() that runs meanwhile leaves playerData alone.
    initialized = true;
    if (SavedGameService::IsSignedIn()) {
        // The cloud copy is read first, so Load() can choose between it and the local file.
        waitingForGPGS = true;
        // The flag is raised before this call because LoadRemote() can clear it at once; raised
        // afterwards, it would hold the loop for the whole timeout.
        LoadRemote();
        const double giveUpAt = Time::realtimeSinceStartup() + kRemoteLoadTimeout;
        while (waitingForGPGS && Time::realtimeSinceStartup() < giveUpAt) co_await Wait::Frame();
        if (waitingForGPGS) Log::Warning("[LOAD GAME] The cloud save did not answer; loading the local data");
    }
    Load();
    // A second clock beside a running one would count the play time twice.
    if (!clock_.IsRunning()) clock_ = StartRoutine(PlayTimeClock());
    // Works on the record Load() has just put in place, so it has to follow it.
    playerData.dailyBonusSaveData.CreateDatesFromTicks();
    co_return;
}

void UserPreferences::Load() {
    loadingCompleted = false;
    waitingForGPGS = true;
    PlayerData local = LoadFromFile();
    // A cloud record with unreadable fields never wins over a clean local one.
    const bool remoteUsable = remoteData && (remoteClean_ || !localClean_);
    // The longer play time wins and a tie goes to the cloud: 120 seconds on both sides takes the
    // cloud record, 130 local against 120 takes the local one. With no cloud record, remoteUsable
    // is false and remoteData is not touched.
    if (remoteUsable && !(local.totalPlayTime > remoteData->totalPlayTime)) {
        playerData = *remoteData;
        Log::Info("[LOAD GAME] Loaded remote data");
    } else {
        playerData = std::move(local);
        Log::Info("[LOAD GAME] Loaded local data");
    }
    // The cloud record serves one load; a later Load() must not bring back this older state.
    remoteData.reset();
    loadingCompleted = true;
}

PlayerData UserPreferences::LoadFromFile() {
    // The readable fields load; each unreadable or out-of-range one keeps its default and is
    // reported, and the original is kept aside before the next save writes over it.
    auto read = ReadSaveFile<PlayerData>(userPreferencesFile, DESKey(), FieldFaults::KeepReadableFields,
                                         &PlayerDataLimits::Check);
    // Replaced on each read, so the block on saving follows the latest look at the file.
    blockReason_ = read.blockReason;
    localClean_ = read.outcome != SaveRead::Outcome::SomeFieldsDefaulted;
    if (read.outcome == SaveRead::Outcome::Missing) Log::Info("Local User Preferences doesn't exists");
    // The move is spelled out because a member of a local object is not moved by a plain return.
    return std::move(read.record);
}

PlayerData* UserPreferences::Live() {
    UserPreferences* prefs = IsQuitting() ? nullptr : instance();
    return prefs ? &prefs->playerData : nullptr;
}

void UserPreferences::SaveLive() {
    if (UserPreferences* prefs = IsQuitting() ? nullptr : instance()) prefs->Save();
}

bool UserPreferences::Save() {
    // SaveLocal() stops at the same check before it uses its argument, so the empty string is not
    // written; the call only logs the reason and returns false.
    if (!blockReason_.empty()) return SaveLocal("");  // says why not
    // The date belongs to the encrypted record, so it is set before the text is made.
    UpdateDateOfPlayerDataSave();
    std::string data = GetEncryptedPlayerData();
    // Empty text means encryption failed; the test comes first so that it cannot replace a good
    // file. The cloud gets only what was also written locally.
    if (data.empty() || !SaveLocal(data)) return false;
    // The cloud copy follows the local one, at most once a minute.
    SaveRemote(data);
    return true;
}

bool UserPreferences::SaveLocal(const std::string& data) {
    if (!blockReason_.empty()) {
        Log::Error("[SAVE GAME] Not saving " + userPreferencesFile + ": " + blockReason_);
        return false;
    }
    return SaveWriter::Write(userPreferencesFile, data);
}

std::string UserPreferences::GetEncryptedPlayerData() {
    std::string error;
    auto text = DES::EncryptToBase64(ToJson(playerData), DESKey(), &error);
    if (!text) {
        Log::Error("Could not encrypt the profile: " + error);
        return "";
    }
    return *text;
}

void UserPreferences::UpdateDateOfPlayerDataSave() {
    playerData.saveDate = LocalClock::DefaultText(LocalClock::Now());
}

Routine UserPreferences::PlayTimeClock() {
    while (true) {
        co_await Wait::Seconds(playTimeSaveInterval);
        // Time is added in whole intervals: with 10 seconds, a session that ends after 25 has
        // counted 20. It changes the record in memory and reaches the file with the next Save().
        playerData.totalPlayTime.AddSeconds(playTimeSaveInterval);
        GameActions::OnClockUpdateTick.Invoke(playTimeSaveInterval);
    }
}

// --- cloud copy ----------------------------------------------------------------------------------

SavedGameService& UserPreferences::SavedGames() {
    return Runtime::Current().GetOrAdd<SavedGameService>();
}

// Opens the cloud save, then reads its bytes, each step answering through a callback. The failure
// paths clear waitingForGPGS, so start-up goes on at once instead of waiting for the timeout.
void UserPreferences::LoadRemote() {
    if (!SavedGameService::IsSignedIn()) {
        waitingForGPGS = false;
        Log::Warning("[LOAD GAME] User not authenticated, remote load failed");
        return;
    }
    // The callbacks hold a reference instead of a raw this, and look it up again each time,
    // because the component may be gone when the answer arrives.
    Ref<UserPreferences> self = SelfRef<UserPreferences>();
    SavedGames().OpenWithAutomaticConflictResolution(
        GPGSSaveName, SavedGameDataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseMostRecentlySaved,
        [self](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            UserPreferences* me = self.get();
            if (!me) return;
            if (status != SavedGameRequestStatus::Success) {
                Log::Warning(std::string("[LOAD GAME] Failed to open file, status: ") +
                             SavedGameStatusName(status));
                me->waitingForGPGS = false;
                return;
            }
            me->SavedGames().ReadBinaryData(
                game, [self](SavedGameRequestStatus readStatus, const std::vector<std::uint8_t>& bytes) {
                    if (UserPreferences* up = self.get())
                        up->OnRemoteRead(readStatus, std::string(bytes.begin(), bytes.end()));
                });
        });
}

void UserPreferences::OnRemoteRead(SavedGameRequestStatus status, const std::string& text) {
    waitingForGPGS = false;
    if (status != SavedGameRequestStatus::Success) {
        Log::Warning(std::string("[LOAD GAME] Failed to read bytes, status: ") + SavedGameStatusName(status));
        return;
    }
    // An empty cloud save holds no record, so it is neither reported as damaged nor kept aside.
    if (text.empty()) {
        Log::Info("[LOAD GAME] Loaded empty string - returning");
        return;
    }
    std::string error;
    auto json = DES::DecryptFromBase64(text, DESKey(), &error);
    if (!json) {
        // A damaged cloud copy is ignored; the local record stays in use.
        Log::Error("[LOAD GAME] Cannot decode the remote save: " + error);
        KeepCloudCopy(text, error);
        return;
    }
    Log::Info("[LOAD GAME] Loaded game: " + RecordForLog(*json));
    PlayerData data;
    std::vector<std::string> faults;
    const std::string source = GPGSSaveName;
    if (!SaveFileReader::Decode(*json, FillRecord(data, source, &PlayerDataLimits::Check), source, faults)) {
        // Relies on Decode() leaving at least one fault when it returns false; front() on an empty
        // list would be undefined.
        Log::Error("[LOAD GAME] Cannot parse the remote save: " + faults.front());
        KeepCloudCopy(text, "not a JSON object");
        return;
    }
    // Single bad fields do not reject the record: it is kept with defaults in their place, and
    // remoteClean_ tells Load() to prefer a clean local one.
    for (const auto& fault : faults) Log::Error("[LOAD GAME] " + fault);
    if (!faults.empty())
        KeepCloudCopy(text, std::to_string(faults.size()) +
                                (faults.size() == 1 ? " unreadable field" : " unreadable fields"));
    remoteClean_ = faults.empty();
    remoteData = std::move(data);
}

// When no copy can be kept, cloud saves are blocked while local saving goes on.
void UserPreferences::KeepCloudCopy(const std::string& text, const std::string& reason) {
    if (!SaveQuarantine::CopyAside(kCloudCopyName, text, reason, "the cloud copy may be written over"))
        remoteBlockReason_ = "it did not read whole and no copy of it could be kept";
}

// The start date in 1900 lets the first save through. After one at 12:00:00, with the interval at
// 60 seconds, 12:00:45 is refused and 12:01:00 is allowed.
bool UserPreferences::HaveSaveRemotePermission() const {
    const auto elapsed = Device::Now() - lastRemoteSaveDate;
    return SavedGameService::IsSignedIn() &&
           elapsed >= std::chrono::duration<double>(static_cast<double>(remoteSaveInterval));
}

void UserPreferences::SaveRemote(const std::string& data) {
    if (HaveSaveRemotePermission()) SaveRemotePreferencessData(data);
}

void UserPreferences::TestSave() {
    if (!HaveSaveRemotePermission()) return;
    UpdateDateOfPlayerDataSave();
    SaveRemotePreferencessData(GetEncryptedPlayerData());
}

void UserPreferences::SaveRemotePreferencessData(const std::string& data) {
    // Stamped before the outcome is known, so a failed attempt also uses up the interval and is
    // not repeated at every save.
    lastRemoteSaveDate = Device::Now();
    if (!SavedGameService::IsSignedIn()) {
        Log::Warning("[SAVE GAME] User not authenticated, remote save failed");
        return;
    }
    if (!remoteBlockReason_.empty()) {
        Log::Error("[SAVE GAME] Not saving the cloud copy: " + remoteBlockReason_);
        return;
    }
    // Taken now and captured with the data, because the clock may tick before the cloud answers
    // and the stated play time should match the record sent.
    std::chrono::milliseconds played =
        std::chrono::duration_cast<std::chrono::milliseconds>(playerData.totalPlayTime.ToTimeSpan());
    Ref<UserPreferences> self = SelfRef<UserPreferences>();
    SavedGames().OpenWithAutomaticConflictResolution(
        GPGSSaveName, SavedGameDataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [self, data, played](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            UserPreferences* me = self.get();
            if (!me) return;
            if (status != SavedGameRequestStatus::Success) {
                Log::Warning(std::string("[SAVE GAME] Cannot open file, status: ") +
                             SavedGameStatusName(status));
                return;
            }
            Log::Info("[SAVE GAME] Open file succeded");
            SavedGameMetadataUpdate update;
            update.description = "Saved game at " + LocalClock::DefaultText(LocalClock::Now());
            update.playedTime = played;
            me->SavedGames().CommitUpdate(game, update, std::vector<std::uint8_t>(data.begin(), data.end()),
                                          [](SavedGameRequestStatus commitStatus, const SavedGameMetadata&) {
                                              Log::Info(std::string("[SAVE GAME] Saved Game with status: ") +
                                                        SavedGameStatusName(commitStatus));
                                          });
        });
}

}  // namespace vk
