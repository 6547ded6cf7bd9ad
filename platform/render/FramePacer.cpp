#include "platform/render/FramePacer.h"

#include <time.h>

#include <cerrno>

#include "platform/core/Application.h"

namespace vk {
namespace {
// steady_clock is CLOCK_MONOTONIC on Linux, so its time points are valid absolute deadlines.
void SleepUntil(FramePacer::Clock::time_point deadline) {
    const auto since =
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    timespec at{};
    at.tv_sec = static_cast<time_t>(since / 1000000000);
    at.tv_nsec = static_cast<long>(since % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}
}  // namespace

FramePacer::FramePacer() : last_(Clock::now()), next_(last_) {}

double FramePacer::FramePeriod() {
    const int fps = Application::targetFrameRate();
    return fps > 0 ? 1.0 / fps : 0.0;
}

float FramePacer::WaitForNextFrame() {
    const double period = FramePeriod();
    if (period > 0) {
        const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
        next_ += step;
        Clock::time_point now = Clock::now();
        // After a long stall, start counting again rather than rushing frames to catch up.
        if (now > next_ + step) next_ = now;
        if (next_ - now > kSpin) SleepUntil(next_ - kSpin);
        while (Clock::now() < next_) {
        }
    }
    const Clock::time_point now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    if (period <= 0) next_ = now;
    return dt;
}

}  // namespace vk
