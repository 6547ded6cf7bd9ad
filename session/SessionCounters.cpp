/*
 * Gathers the static live counts of enemies, bullets and grenades into one line of text, which the
 * scene-change check logs as an error when it is not empty.
 */
#include "session/SessionCounters.h"

#include <cstdlib>

#include "enemies/EnemyController.h"
#include "platform/core/Log.h"
#include "player/BulletBehaviour.h"
#include "player/GrenadeBehaviour.h"

namespace vk::SessionCounters {

std::string Leftovers() {
    std::string out;
    auto add = [&](const char* name, int value) {
        // Only zero is skipped, so a negative count is reported too. With counts 0, 2 and -1 the
        // text is "BULLETS_EXISTS=2 GRENADES_EXISTS=-1".
        if (value != 0) out += (out.empty() ? "" : " ") + std::string(name) + "=" + std::to_string(value);
    };
    add("ENEMIES_ALIVE", EnemyController::ENEMIES_ALIVE);
    add("BULLETS_EXISTS", BulletBehaviour::BULLETS_EXISTS);
    add("GRENADES_EXISTS", GrenadeBehaviour::GRENADES_EXISTS);
    return out;
}

void CheckAtSceneChange(const std::string& nextScene) {
    const std::string left = Leftovers();
    if (left.empty()) return;
    Log::Error("Session counters not back to zero before scene " + nextScene + ": " + left);
#ifdef VK_SANITIZE_BUILD
    std::abort();
#endif
}

}  // namespace vk::SessionCounters
