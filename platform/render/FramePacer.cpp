#include "platform/render/FramePacer.h"

#include <SDL2/SDL.h>

#include "platform/core/Application.h"

namespace vk {

FramePacer::FramePacer() : last_(SDL_GetPerformanceCounter()), next_(last_) {}

double FramePacer::FramePeriod() {
    const int fps = Application::targetFrameRate();
    return fps > 0 ? 1.0 / fps : 0.0;
}

float FramePacer::WaitForNextFrame() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = FramePeriod();
    if (period > 0) {
        next_ += static_cast<uint64_t>(period * freq);
        uint64_t now = SDL_GetPerformanceCounter();
        // After a long stall, start counting again rather than rushing frames to catch up.
        if (now > next_ + static_cast<uint64_t>(period * freq)) next_ = now;
        while (now < next_) {
            const double left = static_cast<double>(next_ - now) / freq;
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - last_) / freq);
    last_ = now;
    if (period <= 0) next_ = now;
    return dt;
}

}  // namespace vk
