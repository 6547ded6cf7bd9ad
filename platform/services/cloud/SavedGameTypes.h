#pragma once
// Vocabulary of the saved-game service: request results, where to read from, how a conflict between
// two copies is settled, and the metadata of one saved game.
#include <chrono>
#include <optional>
#include <string>

namespace vk {

enum class SavedGameRequestStatus {
    Success,
    TimeoutError,
    InternalError,
    AuthenticationError,
    BadInputError
};
const char* SavedGameStatusName(SavedGameRequestStatus status);

enum class SavedGameDataSource { ReadCacheOrNetwork, ReadNetworkOnly };
const char* SavedGameDataSourceName(SavedGameDataSource source);

// When another device left a second copy, opening keeps one of the two and drops the other.
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved };
const char* ConflictResolutionStrategyName(ConflictResolutionStrategy strategy);

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    std::chrono::milliseconds totalTimePlayed{0};
    long long lastModifiedTimestamp = 0;  // ms since the Unix epoch; 0 for a game never committed
    bool isOpen = false;
};

// What a commit changes besides the data; unset fields keep their value.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
    std::optional<std::chrono::milliseconds> playedTime;
};

}  // namespace vk
