#pragma once
// Stand-in for the GameAnalytics service: the loading scene asks it to start before anything else.
// Until the analytics fan-out arrives it only notes that it is running.
namespace vk::GameAnalytics {

void Initialize();
bool IsInitialized();

}  // namespace vk::GameAnalytics
