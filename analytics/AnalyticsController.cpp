/*
 * Turns gameplay milestones into single log lines and keeps nothing between calls.
 */
#include "analytics/AnalyticsController.h"

#include <string>

#include "platform/core/Log.h"

namespace vk::CustomAnalytics::AnalyticsController {

void OnAmmunitionDepleted(int levelId) {
    Log::Info("[ANALYTICS] Ammunition Depleted LevelId_" + std::to_string(levelId));
}

// World 2, level 5 ends the line with Skip_Granted:2:5, world first.
void OnSkipLevelGranted(int worldId, int levelId) {
    Log::Info("[ANALYTICS] Skip Level Granted Skip_Granted:" + std::to_string(worldId) + ":" +
              std::to_string(levelId));
}

}  // namespace vk::CustomAnalytics::AnalyticsController
