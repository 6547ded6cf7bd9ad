/*
 * Keeps one process-wide resolver for layer names, which SetLayerNameResolver swaps and
 * ResolveLayerName calls, answering by itself while it is empty.
 */
#include "platform/data/LayerNames.h"

namespace vk {
namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
std::function<int(const std::string&)>& Resolver() {
    static std::function<int(const std::string&)> resolver;
    return resolver;
}
}  // namespace

std::function<int(const std::string&)> SetLayerNameResolver(std::function<int(const std::string&)> resolver) {
    auto previous = std::move(Resolver());
    Resolver() = std::move(resolver);
    return previous;
}

int ResolveLayerName(const std::string& name) {
    if (Resolver()) return Resolver()(name);
    return name == "Default" ? 0 : -1;
}

}  // namespace vk
