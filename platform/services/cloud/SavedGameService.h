#pragma once
// A folder-backed stand-in for a platform saved-game service. Each saved game is a folder
// <root>/<name>/ with its data and metadata; a second copy left by "another device" waits in
// <root>/<name>/conflict/ until the next open settles it by the requested strategy.
//
// Requests are answered on the main thread, from the Frame hook of a later frame, as a real service
// answers asynchronously. Every request and answer is logged. Without a signed-in player every
// request answers AuthenticationError.
//
//   auto& games = runtime.GetOrAdd<SavedGameService>();
//   games.OpenWithAutomaticConflictResolution("slot", SavedGameDataSource::ReadCacheOrNetwork,
//       ConflictResolutionStrategy::UseMostRecentlySaved, [](auto status, auto meta) { ... });
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/services/cloud/SavedGameTypes.h"

namespace vk {

class SavedGameService : public Subsystem {
public:
    using Bytes = std::vector<std::uint8_t>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const Bytes&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    // Signed-in switch, process-wide. Until set, the setting "signedIn" of the asset
    // "Config/CloudSave" decides (false when absent). The command line calls SetSignedIn.
    static bool IsSignedIn();
    static void SetSignedIn(bool signedIn);
    static void ResetSignedIn();  // back to the asset's value

    // Folder of the saved games; empty (the default) means "<data folder>/cloud".
    void SetRoot(std::string folder) { root_ = std::move(folder); }
    std::string Root() const;
    // Every request answers this status instead of working (tests, trying failure paths).
    void SetForcedStatus(std::optional<SavedGameRequestStatus> status) { forced_ = status; }

    void OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource source,
                                             ConflictResolutionStrategy strategy, OpenCallback callback);
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback);
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, Bytes data,
                      CommitCallback callback);

    // Leaves a second copy as another device would; the next open settles the conflict.
    bool PlaceConflictingCopy(const std::string& name, const Bytes& data, const SavedGameMetadata& meta);

    size_t PendingCount() const { return queue_.size(); }

    void Frame(float dt, float unscaledDt) override;

private:
    struct Pending {
        long long queuedAt;
        std::function<void()> work;
    };
    void Enqueue(std::function<void()> work);
    // Answer that replaces the work: forced status or missing sign-in.
    std::optional<SavedGameRequestStatus> Refusal() const;
    std::string GameFolder(const std::string& name) const;

    std::string root_;
    std::optional<SavedGameRequestStatus> forced_;
    std::vector<Pending> queue_;
    std::set<std::string> open_;
    long long frames_ = 0;
};

}  // namespace vk
