#pragma once
// Level start and finish, advert steps and payments for the app-metrics service. Fire and forget: every
// report is written to the log as the event name and its parameters as JSON.
#include <string>

namespace vk::YandexAnalyticsController {

void LevelStart(int levelNumber);
void LevelFinish(int levelNumber, const std::string& result, int time, const std::string& skinName,
                 int progress);
// Advert steps: ad type ("interstitial", "rewarded", "banner"), placement and result.
void AdsAvailable(const std::string& adType, const std::string& placement, const std::string& result);
void AdsStarted(const std::string& adType, const std::string& placement, const std::string& result);
void AdsWatched(const std::string& adType, const std::string& placement, const std::string& result);
// A purchase's revenue: price and ISO currency code.
void ReportRevenue(double price, const std::string& currency);
// A skin given away: its name and how ("specific_daily", "random_ads", "random_currency").
void SkinUnlock(const std::string& skinName, const std::string& unlockType);
void PaymentSucceed(const std::string& appID, const std::string& currencyCode, double price,
                    const std::string& type);

}  // namespace vk::YandexAnalyticsController
