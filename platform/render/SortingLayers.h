#pragma once
// Named sorting layers, drawn bottom to top in list order. A name not in the list draws on
// "Default" (with one warning per name).
#include <set>
#include <string>
#include <vector>

namespace vk {

class SortingLayers {
public:
    SortingLayers() : names_{"Background", "Default", "Foreground", "Effects"} {}

    // Replaces the list (bottom first); "Default" is added at the bottom when missing.
    void Set(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    int IndexOf(const std::string& name) const;

private:
    std::vector<std::string> names_;
    mutable std::set<std::string> warned_;
};

}  // namespace vk
