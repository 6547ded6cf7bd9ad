#include "core/SessionState.h"

#include <vector>

#include "core/Singleton.h"

namespace vk {

namespace {

// Filled during static initialisation, read afterwards only.
std::vector<SessionStateReset>& Resets() {
    static std::vector<SessionStateReset> resets;
    return resets;
}

}  // namespace

bool RegisterSessionState(SessionStateReset reset) {
    Resets().push_back(reset);
    return true;
}

void ResetSessionState() {
    SingletonRegistry::ResetAll();
    for (SessionStateReset reset : Resets()) reset();
}

}  // namespace vk
