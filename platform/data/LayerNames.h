#pragma once
// Layer names in template and scene files. The physics layer installs the real table; until then
// only "Default" (0) is known.
#include <functional>
#include <string>

namespace vk {

constexpr int kLayerCount = 32;

// The resolver returns the layer's number, or -1 for an unknown name. An empty function restores
// the default. Returns the resolver it replaces (tests put it back).
std::function<int(const std::string&)> SetLayerNameResolver(std::function<int(const std::string&)> resolver);
int ResolveLayerName(const std::string& name);

}  // namespace vk
