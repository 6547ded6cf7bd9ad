// The audio device is probed beside the game's first frames: ALSA's complaints are held back,
// while what the game itself writes to standard error meanwhile must still come out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/audio/AlsaLinesHeldBack.h"

using namespace vk;

namespace {

// Standard error goes to a file for the fixture's life.
struct StandardErrorToFile : ::testing::Test {
    std::FILE* file = std::tmpfile();
    int saved = ::dup(STDERR_FILENO);

    StandardErrorToFile() { ::dup2(::fileno(file), STDERR_FILENO); }
    ~StandardErrorToFile() override {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        std::fclose(file);
    }
    std::string Written() {
        std::fflush(stderr);
        std::rewind(file);
        std::string text;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
        return text;
    }
};

void Write(const std::string& text) {
    ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

}  // namespace

TEST_F(StandardErrorToFile, AlsaLinesAreDroppedAndEveryOtherLineIsPassedOn) {
    Write("before\n");
    {
        AlsaLinesHeldBack held;
        Write("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n");
        std::thread game([] { Write("WARNING: written by the game meanwhile\n"); });
        game.join();
        Write("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n");
        Write("a line that mentions ALSA lib in its middle\n");
        EXPECT_EQ(Written(), "before\n") << "nothing reaches the real standard error while held";
    }
    Write("after\n");
    EXPECT_EQ(Written(),
              "before\nWARNING: written by the game meanwhile\na line that mentions ALSA lib in its "
              "middle\nafter\n");
}
