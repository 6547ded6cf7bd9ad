/*
 * Logs a named event with its values as one JSON object.
 */
#include "analytics/AppsFlyerController.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace vk::AppsFlyerController {

void TrackEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // Keys keep the caller's order; a repeated key keeps its last value.
    for (const auto& [key, value] : values) p[key] = value;
    Log::Info("[APPSFLYER] " + name + " " + p.dump());
}

}  // namespace vk::AppsFlyerController
