/*
 * Keeps named saved games in local folders and answers open, read and commit requests through
 * callbacks. Requests are queued with the current frame number and run from a later Frame call,
 * and sign-in, name and open state are checked then, not when the request is made. A game has to
 * be opened before it can be read or committed; open_ holds the opened names and a commit takes
 * its name out again. A conflicting copy waits in a subfolder until an open of that game settles
 * it.
 */
#include "platform/services/cloud/SavedGameService.h"

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/DataFolder.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/services/cloud/SavedGameStore.h"

namespace fs = std::filesystem;

namespace vk {
namespace {
constexpr const char* kSettingsAsset = "Config/CloudSave";
constexpr const char* kPrefix = "[Saved games] ";
constexpr const char* kConflictFolder = "conflict";

// -1: not decided yet (read the setting), 0 / 1: signed out / in.
std::atomic<int> gSignedIn{-1};

bool SettingSignedIn() {
    // A missing asset quietly means signed out, while one that is not a JSON object is also logged
    // as an error.
    if (!Resources::Resolve(kSettingsAsset)) return false;
    // The last argument turns exceptions off: malformed JSON gives a discarded value, which the
    // is_object test below rejects.
    auto j = nlohmann::json::parse(Resources::LoadText(kSettingsAsset).value_or(""), nullptr, false);
    if (!j.is_object()) {
        Log::Error(std::string(kSettingsAsset) + " is not a JSON object; the player stays signed out");
        return false;
    }
    auto it = j.find("signedIn");
    // Only a JSON true signs the player in; the number 1 or the string "true" does not.
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

bool ValidName(const std::string& name) {
    // The name becomes one folder directly under Root(), so separators and dot names, which would
    // lead elsewhere, are refused, as is the name used for the conflict subfolder.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name != kConflictFolder;
}

bool Keeps(ConflictResolutionStrategy strategy, const SavedGameMetadata& current,
           const SavedGameMetadata& other) {
    // Strategies other than UseLongestPlaytime are decided by the later modification time. A tie
    // keeps the current copy in both cases.
    if (strategy == ConflictResolutionStrategy::UseLongestPlaytime)
        return current.totalTimePlayed >= other.totalTimePlayed;
    return current.lastModifiedTimestamp >= other.lastModifiedTimestamp;
}
}  // namespace

bool SavedGameService::IsSignedIn() {
    int v = gSignedIn.load();
    // The setting is read on the first question only and the result is shared by the whole
    // process. SetSignedIn overrides it, and ResetSignedIn makes the next call read the setting
    // again.
    if (v < 0) {
        v = SettingSignedIn() ? 1 : 0;
        gSignedIn.store(v);
    }
    return v == 1;
}

void SavedGameService::SetSignedIn(bool signedIn) {
    gSignedIn.store(signedIn ? 1 : 0);
    Log::Info(std::string(kPrefix) + (signedIn ? "Player signed in" : "Player signed out"));
}

void SavedGameService::ResetSignedIn() {
    gSignedIn.store(-1);
}

std::string SavedGameService::Root() const {
    return root_.empty() ? (fs::path(DataFolder::Path()) / "cloud").string() : root_;
}

std::string SavedGameService::GameFolder(const std::string& name) const {
    return (fs::path(Root()) / name).string();
}

void SavedGameService::Enqueue(std::function<void()> work) {
    queue_.push_back({frames_, std::move(work)});
}

std::optional<SavedGameRequestStatus> SavedGameService::Refusal() const {
    // A forced status comes before the sign-in check, so it is returned whether or not the player
    // is signed in.
    if (forced_) return forced_;
    if (!IsSignedIn()) return SavedGameRequestStatus::AuthenticationError;
    return std::nullopt;
}

void SavedGameService::Frame(float, float) {
    // Only requests from earlier frames are answered; answers may queue new requests.
    std::vector<Pending> due;
    std::vector<Pending> later;
    // A request queued between frames with the counter at 5 is held by the next Frame (5 < 5 is
    // false) and answered by the one after.
    for (auto& p : queue_) (p.queuedAt < frames_ ? due : later).push_back(std::move(p));
    // The queue is replaced before any work runs, so a callback that makes a new request appends
    // to the new queue and does not disturb a loop over it.
    queue_ = std::move(later);
    for (auto& p : due) p.work();
    // Raised after the work, so requests made inside a callback carry this frame's number and are
    // answered by the next Frame.
    ++frames_;
}

void SavedGameService::OpenWithAutomaticConflictResolution(const std::string& name,
                                                           SavedGameDataSource source,
                                                           ConflictResolutionStrategy strategy,
                                                           OpenCallback callback) {
    Log::Info(std::string(kPrefix) + "Open '" + name + "' (" + SavedGameDataSourceName(source) + ", " +
              ConflictResolutionStrategyName(strategy) + ")");
    Enqueue([this, name, strategy, callback = std::move(callback)] {
        SavedGameMetadata meta;
        // Set before the checks so that a refused open still reports which game it was for.
        meta.filename = name;
        auto answer = [&](SavedGameRequestStatus status) {
            Log::Info(std::string(kPrefix) + "Open '" + name + "': " + SavedGameStatusName(status));
            if (callback) callback(status, meta);
        };
        if (auto refusal = Refusal()) return answer(*refusal);
        if (!ValidName(name)) return answer(SavedGameRequestStatus::BadInputError);

        const std::string folder = GameFolder(name);
        const std::string conflictFolder = (fs::path(folder) / kConflictFolder).string();
        auto current = SavedGameStore::Read(folder);
        if (auto other = SavedGameStore::Read(conflictFolder)) {
            // Without a current copy the other one wins, whatever the strategy.
            const bool keepCurrent = current && Keeps(strategy, current->meta, other->meta);
            Log::Info(std::string(kPrefix) + "Conflict on '" + name + "' settled by " +
                      ConflictResolutionStrategyName(strategy) + ": kept the " +
                      (keepCurrent ? "local" : "other") + " copy");
            if (!keepCurrent) {
                // The winner is written before the conflict folder is removed, so when the write
                // fails the other copy is still there for the next open.
                if (!SavedGameStore::Write(folder, *other))
                    return answer(SavedGameRequestStatus::InternalError);
                current = std::move(other);
            }
            SavedGameStore::RemoveAll(conflictFolder);
        }
        // A game with no stored copy still opens successfully; its metadata then holds the name
        // and defaults.
        if (current) {
            meta.description = current->meta.description;
            meta.totalTimePlayed = current->meta.totalTimePlayed;
            meta.lastModifiedTimestamp = current->meta.lastModifiedTimestamp;
        }
        meta.isOpen = true;
        open_.insert(name);
        answer(SavedGameRequestStatus::Success);
    });
}

void SavedGameService::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    Log::Info(std::string(kPrefix) + "Read '" + game.filename + "'");
    Enqueue([this, game, callback = std::move(callback)] {
        Bytes data;
        auto answer = [&](SavedGameRequestStatus status) {
            Log::Info(std::string(kPrefix) + "Read '" + game.filename + "': " + SavedGameStatusName(status) +
                      (status == SavedGameRequestStatus::Success
                           ? ", " + std::to_string(data.size()) + " bytes"
                           : std::string()));
            if (callback) callback(status, data);
        };
        if (auto refusal = Refusal()) return answer(*refusal);
        // Both tests are needed: metadata from an earlier open still says isOpen after a commit,
        // but its name has left open_.
        if (!game.isOpen || !open_.count(game.filename)) return answer(SavedGameRequestStatus::BadInputError);
        // An opened game that has no stored copy reads as Success with zero bytes.
        if (auto copy = SavedGameStore::Read(GameFolder(game.filename))) data = std::move(copy->data);
        answer(SavedGameRequestStatus::Success);
    });
}

void SavedGameService::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                    Bytes data, CommitCallback callback) {
    Log::Info(std::string(kPrefix) + "Commit '" + game.filename + "', " + std::to_string(data.size()) +
              " bytes");
    Enqueue([this, game, update, data = std::move(data), callback = std::move(callback)] {
        SavedGameMetadata meta = game;
        // Captures meta by reference, so the callback receives it with the changes made below.
        auto answer = [&](SavedGameRequestStatus status) {
            Log::Info(std::string(kPrefix) + "Commit '" + game.filename +
                      "': " + SavedGameStatusName(status));
            if (callback) callback(status, meta);
        };
        if (auto refusal = Refusal()) return answer(*refusal);
        if (!game.isOpen || !open_.count(game.filename)) return answer(SavedGameRequestStatus::BadInputError);
        // Fields the update leaves out keep the values of the metadata passed in; the stored copy
        // is not consulted.
        if (update.description) meta.description = *update.description;
        if (update.playedTime) meta.totalTimePlayed = *update.playedTime;
        meta.lastModifiedTimestamp = Device::MillisecondsSinceEpoch();
        meta.isOpen = false;
        // The game is closed before the write, so even after a failed commit it must be opened
        // again.
        open_.erase(game.filename);
        if (!SavedGameStore::Write(GameFolder(game.filename), {meta, data}))
            return answer(SavedGameRequestStatus::InternalError);
        answer(SavedGameRequestStatus::Success);
    });
}

bool SavedGameService::PlaceConflictingCopy(const std::string& name, const Bytes& data,
                                            const SavedGameMetadata& meta) {
    // Takes effect at once, without the queue or the sign-in check. The main copy is left alone
    // until an open compares the two.
    if (!ValidName(name)) return false;
    Log::Info(std::string(kPrefix) + "A second copy of '" + name + "' arrived from another device");
    return SavedGameStore::Write((fs::path(GameFolder(name)) / kConflictFolder).string(), {meta, data});
}

}  // namespace vk
