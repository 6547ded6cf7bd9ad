/*
 * Turns layer names into positions in the draw order by linear search; an index holds only until
 * Set replaces the list.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace vk {

void SortingLayers::Set(std::vector<std::string> names) {
    // {"A", "B"} becomes Default, A, B, so A's index is 1.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    names_ = std::move(names);
    warned_.clear();
}

int SortingLayers::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    // insert succeeds once per name, so repeated lookups stay quiet until Set clears the record.
    if (warned_.insert(name).second) Log::Warning("Unknown sorting layer '" + name + "', drawn on Default");
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == "Default") return static_cast<int>(i);
    return 0;
}

}  // namespace vk
