#pragma once
// Holds the windowed loop to Application::targetFrameRate() with vertical sync off: sleeps most of
// the remaining frame time and spins the last millisecond, since OS sleeps overshoot.
#include <cstdint>

namespace vk {

class FramePacer {
public:
    FramePacer();
    // Waits until the next frame is due and returns the real seconds since the previous call
    // (the dt to pass to Runtime::Tick). A target of 0 or less does not wait.
    float WaitForNextFrame();
    // Seconds one frame should take at the current target (0 when unpaced).
    static double FramePeriod();

private:
    uint64_t last_ = 0;
    uint64_t next_ = 0;
};

}  // namespace vk
