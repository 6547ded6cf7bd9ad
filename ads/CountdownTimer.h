#pragma once
// A countdown in whole seconds shown as [hh:]mm:ss. It runs in real time, so a paused or slowed
// game does not stop it, and raises OnCountdownFinished once when it reaches zero.
#include <string>

#include "core/Subject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Text;

class CountdownTimer : public Component {
    VK_COMPONENT(CountdownTimer)
public:
    static constexpr const char* Separator = ":";

    Ref<Text> coundownText;
    Observable::Subject<> OnCountdownFinished;
    int secondsLeft = 0;

    void InitializeCountdown(int seconds);
    // 3600 -> "01:00:00", 36000 -> "10:00:00", 59 -> "00:59", 0 -> "00:00".
    static std::string Format(int seconds);

    void Reflect(Reflector& r) override;

private:
    Routine Countdown();
    void UpdateView();
    RoutineHandle running_;
};

}  // namespace vk
