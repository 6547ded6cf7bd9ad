#pragma once
// Files of one saved game on disk: data, metadata, and an optional conflicting second copy.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/cloud/SavedGameTypes.h"

namespace vk::SavedGameStore {

using Bytes = std::vector<std::uint8_t>;

// A copy as stored: its metadata (filename not included) and data.
struct Copy {
    SavedGameMetadata meta;
    Bytes data;
};

// Nothing when the folder holds no copy; an unreadable metadata file reads as zero metadata.
std::optional<Copy> Read(const std::string& folder);
// Replaces the copy in `folder` (created when needed), each file atomically.
bool Write(const std::string& folder, const Copy& copy);
bool RemoveAll(const std::string& folder);

}  // namespace vk::SavedGameStore
