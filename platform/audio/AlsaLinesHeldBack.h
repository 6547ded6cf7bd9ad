#pragma once
// While SDL probes its drivers, ALSA prints its own complaints to standard error (eight lines when
// a machine has no card). The failure that matters comes back through SDL_GetError and is reported
// once by the caller, so ALSA's lines are held back. The probe runs beside the game's first frames:
// standard error goes to a scratch file meanwhile, and whatever else was written there is passed on.
#include <cstdio>

namespace vk {

class AlsaLinesHeldBack {
public:
    AlsaLinesHeldBack();
    ~AlsaLinesHeldBack();
    AlsaLinesHeldBack(const AlsaLinesHeldBack&) = delete;
    AlsaLinesHeldBack& operator=(const AlsaLinesHeldBack&) = delete;

private:
    std::FILE* scratch_ = nullptr;
    int saved_ = -1;
};

}  // namespace vk
