#pragma once
// Runs one of the project's programs through the shell, with no display and no sound device, and
// keeps what it printed on standard output (redirect standard error in the command to keep that
// too, or to leave it out):
//
//   const test::ProgramRun run = test::RunProgram("'" + exe + "' --help 2>/dev/null");
//   EXPECT_EQ(run.status, 0) << run.out;
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace vk::test {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it could not start or did not exit by itself
    std::string out;
};

inline ProgramRun RunProgram(const std::string& command) {
    ProgramRun run;
    const std::string line = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + command;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.out += buffer.data();
        const int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return run;
}

}  // namespace vk::test
