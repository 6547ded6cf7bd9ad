/*
 * Turns game events into named JSON objects and writes them to the log. Each public function
 * gathers its arguments under fixed keys and hands them to Report; the advert functions go through
 * ReportAd, which adds the connection flag. No state is kept, so calls may come in any order.
 */
#include "analytics/YandexAnalyticsController.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace vk::YandexAnalyticsController {
namespace {
// The ordered JSON type prints keys in the order they were added. Strings must be valid UTF-8,
// because dump throws on anything else.
void Report(const std::string& event, const nlohmann::ordered_json& parameters) {
    Log::Info("[ANALYTICS] " + event + " " + parameters.dump());
}
void ReportAd(const std::string& event, const std::string& adType, const std::string& placement,
              const std::string& result) {
    // An advert event leaves two lines: its bare name under [ADS], then the full parameters under
    // [ANALYTICS].
    Log::Info("[ADS] " + event);
    nlohmann::ordered_json p;
    p["ad_type"] = adType;
    p["placement"] = placement;
    p["result"] = result;
    // The desktop build is always online as far as the stand-in networks are concerned.
    p["connection"] = true;
    Report(event, p);
}
}  // namespace

void SkinUnlock(const std::string& skinName, const std::string& unlockType) {
    nlohmann::ordered_json p;
    p["skin_name"] = skinName;
    p["unlock_type"] = unlockType;
    Report("skin_unlock", p);
}

void LevelStart(int levelNumber) {
    nlohmann::ordered_json p;
    p["level"] = levelNumber;
    Report("level_start", p);
}

// The values are written as given, with no range check on time or progress.
void LevelFinish(int levelNumber, const std::string& result, int time, const std::string& skinName,
                 int progress) {
    nlohmann::ordered_json p;
    p["level"] = levelNumber;
    p["result"] = result;
    p["time"] = time;
    p["skin_name"] = skinName;
    p["progress"] = progress;
    Report("level_finish", p);
}

// The three advert functions differ just in the event name, so a field added in ReportAd reaches
// them all.
void AdsAvailable(const std::string& adType, const std::string& placement, const std::string& result) {
    ReportAd("video_ads_available", adType, placement, result);
}

void AdsStarted(const std::string& adType, const std::string& placement, const std::string& result) {
    ReportAd("video_ads_started", adType, placement, result);
}

void AdsWatched(const std::string& adType, const std::string& placement, const std::string& result) {
    ReportAd("video_ads_watch", adType, placement, result);
}

void PaymentSucceed(const std::string& appID, const std::string& currencyCode, double price,
                    const std::string& type) {
    nlohmann::ordered_json p;
    p["inapp_id"] = appID;
    p["currency"] = currencyCode;
    // Stored as a JSON number, not as formatted text; a price that is not finite would print as
    // null.
    p["price"] = price;
    p["inapp_type"] = type;
    Report("payment_succeed", p);
}

// Carries just the amount and currency; the product id and type go with PaymentSucceed, and
// neither function calls the other.
void ReportRevenue(double price, const std::string& currency) {
    nlohmann::ordered_json p;
    p["price"] = price;
    p["currency"] = currency;
    Report("revenue", p);
}

}  // namespace vk::YandexAnalyticsController
