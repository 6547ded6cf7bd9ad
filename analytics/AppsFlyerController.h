#pragma once
// Purchase events for the attribution service. Fire and forget: every event is written to the log
// with its values as JSON.
#include <string>
#include <utility>
#include <vector>

namespace vk::AppsFlyerController {

void TrackEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace vk::AppsFlyerController
