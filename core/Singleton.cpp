/*
 * Holds the functions given to AddReset and runs them in that order.
 */
#include "core/Singleton.h"

namespace vk {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
std::mutex gResetMutex;
}  // namespace

void SingletonRegistry::AddReset(std::function<void()> reset) {
    std::lock_guard<std::mutex> g(gResetMutex);
    Resets().push_back(std::move(reset));
}

void SingletonRegistry::ResetAll() {
    std::lock_guard<std::mutex> g(gResetMutex);
    // The mutex is not recursive, so a reset must not call AddReset or ResetAll.
    for (auto& r : Resets()) r();
}

}  // namespace vk
