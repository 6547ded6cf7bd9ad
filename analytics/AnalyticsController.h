#pragma once
// Gameplay milestones for the analytics services. Until the fan-out to the services arrives each
// call is written to the log with its event name and values.
namespace vk::CustomAnalytics::AnalyticsController {

void OnAmmunitionDepleted(int levelId);
void OnSkipLevelGranted(int worldId, int levelId);

}  // namespace vk::CustomAnalytics::AnalyticsController
