#pragma once
// Holds the windowed loop to Application::targetFrameRate() with vertical sync off. Frames are
// due at fixed absolute times; the pacer sleeps to just before the due time (an absolute deadline,
// so wake-up lateness does not add up) and spins only the last fraction of a millisecond, which
// covers the kernel's timer slack.
#include <chrono>

namespace vk {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // What is left to spin after the sleep.
    static constexpr std::chrono::microseconds kSpin{200};

    FramePacer();
    // Waits until the next frame is due and returns the real seconds since the previous call
    // (the dt to pass to Runtime::Tick). A target of 0 or less does not wait.
    float WaitForNextFrame();
    // Seconds one frame should take at the current target (0 when unpaced).
    static double FramePeriod();

private:
    Clock::time_point last_;
    Clock::time_point next_;
};

}  // namespace vk
