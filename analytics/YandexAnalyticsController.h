#pragma once
// Level start and finish for the app-metrics service. Fire and forget: every report is written to
// the log as the event name and its parameters as JSON.
#include <string>

namespace vk::YandexAnalyticsController {

void LevelStart(int levelNumber);
void LevelFinish(int levelNumber, const std::string& result, int time, const std::string& skinName, int progress);

}  // namespace vk::YandexAnalyticsController
