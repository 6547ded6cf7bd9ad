/*
 * Gives the saved-game enums fixed, readable names, as string literals that the caller never
 * frees.
 */
#include "platform/services/cloud/SavedGameTypes.h"

namespace vk {

const char* SavedGameStatusName(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success:
            return "Success";
        case SavedGameRequestStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameRequestStatus::InternalError:
            return "InternalError";
        case SavedGameRequestStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError:
            return "BadInputError";
    }
    // Reached only by a value outside the enum, such as one cast from an integer. With no default
    // case above, compilers can warn when a new status lacks a name.
    return "InternalError";
}

const char* SavedGameDataSourceName(SavedGameDataSource source) {
    // Any value other than ReadNetworkOnly takes the second name.
    return source == SavedGameDataSource::ReadNetworkOnly ? "ReadNetworkOnly" : "ReadCacheOrNetwork";
}

const char* ConflictResolutionStrategyName(ConflictResolutionStrategy strategy) {
    return strategy == ConflictResolutionStrategy::UseLongestPlaytime ? "UseLongestPlaytime"
                                                                      : "UseMostRecentlySaved";
}

}  // namespace vk
