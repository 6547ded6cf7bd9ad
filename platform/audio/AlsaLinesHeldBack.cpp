/*
 * Points standard error at a scratch file for the object's lifetime, then replays the lines that
 * lack ALSA's prefix.
 */
#include "platform/audio/AlsaLinesHeldBack.h"

#include <unistd.h>

#include <cstring>
#include <iostream>

namespace vk {

AlsaLinesHeldBack::AlsaLinesHeldBack() {
    scratch_ = std::tmpfile();
    // Keeps the real standard error open for the destructor to restore.
    saved_ = ::dup(STDERR_FILENO);
    if (!scratch_ || saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(::fileno(scratch_), STDERR_FILENO);
}

AlsaLinesHeldBack::~AlsaLinesHeldBack() {
    if (saved_ >= 0 && scratch_) {
        // Text still buffered must reach the scratch file before the switch back.
        std::fflush(stderr);
        std::cerr.flush();
        ::dup2(saved_, STDERR_FILENO);
        std::rewind(scratch_);
        char line[4096];
        while (std::fgets(line, sizeof line, scratch_))
            if (std::strncmp(line, "ALSA lib ", 9) != 0) std::fputs(line, stderr);
        std::fflush(stderr);
    }
    if (saved_ >= 0) ::close(saved_);
    if (scratch_) std::fclose(scratch_);
}

}  // namespace vk
