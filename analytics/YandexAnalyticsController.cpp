#include "analytics/YandexAnalyticsController.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace vk::YandexAnalyticsController {
namespace {
void Report(const std::string& event, const nlohmann::ordered_json& parameters) {
    Log::Info("[ANALYTICS] " + event + " " + parameters.dump());
}
}  // namespace

void LevelStart(int levelNumber) {
    nlohmann::ordered_json p;
    p["level"] = levelNumber;
    Report("level_start", p);
}

void LevelFinish(int levelNumber, const std::string& result, int time, const std::string& skinName, int progress) {
    nlohmann::ordered_json p;
    p["level"] = levelNumber;
    p["result"] = result;
    p["time"] = time;
    p["skin_name"] = skinName;
    p["progress"] = progress;
    Report("level_finish", p);
}

}  // namespace vk::YandexAnalyticsController
