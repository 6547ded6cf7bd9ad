/*
 * Runs one advert from Begin to its closing. Begin stores the callbacks, fills in the card and
 * starts Countdown, which ticks in real seconds, reports a rewarded advert as watched at zero and
 * then closes the view if asked to. Close and OnDestroy are the two ways out, and closed_ lets
 * just one of them report to onClosed.
 */
#include "ads/LocalAdvertView.h"

#include <cmath>

#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(LocalAdvertView);

namespace {
std::string Translated(const std::string& id) {
    return LanguageController::Translated(id);
}
std::string WithNumber(const char* id, int n) {
    const std::string number = std::to_string(n);
    return LanguageController::Translated(id, &number);
}
}  // namespace

// Titles and bodies are string ids, which Begin translates when the advert opens. An empty emblem,
// as on the first card, makes Begin hide the emblem object.
const std::vector<LocalAdvertView::Card>& LocalAdvertView::Cards() {
    static const std::vector<Card> cards{
        {"background_world2", "", StringIds::Ads_CardWorld_Title, StringIds::Ads_CardWorld_Body},
        {"background_world1", "shot_rocket_gold", StringIds::Ads_CardRocket_Title,
         StringIds::Ads_CardRocket_Body},
    };
    return cards;
}

void LocalAdvertView::Reflect(Reflector& r) {
    r.Field("titleText", titleText);
    r.Field("bodyText", bodyText);
    r.Field("countdownText", countdownText);
    r.Field("picture", picture);
    r.Field("emblem", emblem);
    r.Field("closeButton", closeButton);
    r.Method("Close", [this] { Close(); });
}

void LocalAdvertView::Begin(Kind kind, float seconds, bool autoClose, const Card& card,
                            std::function<void()> onWatched, std::function<void(bool)> onClosed) {
    kind_ = kind;
    autoClose_ = autoClose;
    onWatched_ = std::move(onWatched);
    onClosed_ = std::move(onClosed);
    // Rounded up to whole ticks: 7.2 seconds counts down from 8. Zero or less gives 0, and
    // Countdown then finishes without waiting.
    secondsLeft_ = std::max(0, static_cast<int>(std::ceil(seconds)));
    if (titleText) titleText->SetText(Translated(card.title));
    if (bodyText) bodyText->SetText(Translated(card.body));
    if (picture) picture->sprite = card.picture;
    if (emblem) {
        emblem->sprite = card.emblem;
        emblem->gameObject().SetActive(!card.emblem.empty());
    }
    // Closable reads kind_, so this has to follow its assignment above. A rewarded advert shows
    // the button from the start, an interstitial hides it until the countdown ends.
    if (closeButton) closeButton->SetActive(Closable());
    ShowCountdown();
    StartRoutine(Countdown());
}

Routine LocalAdvertView::Countdown() {
    while (secondsLeft_ > 0) {
        co_await Wait::RealSeconds(1.0);
        --secondsLeft_;
        ShowCountdown();
    }
    // Set before the steps below: ShowCountdown picks its final text by it, and Close turns an
    // interstitial away until it is true.
    finished_ = true;
    if (closeButton) closeButton->SetActive(true);
    ShowCountdown();
    // Comes before the automatic close, so the network hears of the reward first and the closing
    // second.
    if (kind_ == Kind::Rewarded && onWatched_) onWatched_();
    if (autoClose_) Close();
}

void LocalAdvertView::ShowCountdown() {
    if (!countdownText) return;
    if (kind_ == Kind::Rewarded)
        countdownText->SetText(finished_ ? Translated(StringIds::Ads_RewardEarned)
                                         : WithNumber(StringIds::Ads_RewardIn, secondsLeft_));
    else
        countdownText->SetText(finished_ ? "" : WithNumber(StringIds::Ads_CloseIn, secondsLeft_));
}

void LocalAdvertView::Close() {
    if (closed_ || !Closable()) return;
    // Set before Destroy, so that OnDestroy finds the closing already reported and stays silent.
    closed_ = true;
    StopAllRoutines();
    auto onClosed = std::move(onClosed_);
    Runtime::Current().Destroy(&gameObject());
    if (onClosed) onClosed(finished_);
}

void LocalAdvertView::OnDestroy() {
    // Taken away without its close button (the program ends): the network still hears it closed.
    if (closed_) return;
    closed_ = true;
    // A rewarded advert of 8 seconds taken away after 3 reports false here, as its countdown never
    // finished.
    if (onClosed_) onClosed_(finished_);
}

}  // namespace vk
