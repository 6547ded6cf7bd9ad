/*
 * Counts secondsLeft down in a routine, one step per real second, and redraws the text after each
 * step.
 */
#include "ads/CountdownTimer.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(CountdownTimer);

namespace {
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

void CountdownTimer::Reflect(Reflector& r) {
    r.Field("coundownText", coundownText);
    r.Field("secondsLeft", secondsLeft);
}

std::string CountdownTimer::Format(int s) {
    s = std::max(s, 0);
    // For 3725 this gives h = 1, m = 125 / 60 = 2 and sec = 5, shown as "01:02:05"; 3599 has no
    // hour part and reads "59:59".
    const int h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    std::string text;
    if (s >= 3600) text = (s < 36000 ? "0" : "") + std::to_string(h) + Separator;
    return text + TwoDigits(m) + Separator + TwoDigits(sec);
}

void CountdownTimer::InitializeCountdown(int seconds) {
    secondsLeft = seconds;
    UpdateView();
    // Without the stop, a restart would leave two routines lowering the same counter.
    running_.Stop();
    running_ = StartRoutine(Countdown());
}

Routine CountdownTimer::Countdown() {
    while (true) {
        co_await Wait::RealSeconds(1.0);
        // The floor means a start at zero or below still finishes, after one second's wait.
        secondsLeft = std::max(secondsLeft - 1, 0);
        UpdateView();
        if (secondsLeft == 0) break;
    }
    OnCountdownFinished.Rise();
}

void CountdownTimer::UpdateView() {
    if (coundownText) coundownText->SetText(Format(secondsLeft));
}

}  // namespace vk
