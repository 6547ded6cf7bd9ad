#pragma once
// Plays one level in the real game executable, headless, in a data folder of its own, and keeps
// what it printed on standard output.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <semaphore>
#include <string>
#include <thread>

#include "tests/support/ProgramRun.h"

namespace vk::test {

struct LevelRunResult {
    int status = -1;
    std::string output;  // standard output only
};

struct LevelRunRequest {
    std::string mode = "standard";
    int level = 1;
    std::string script;              // none when empty
    std::string window = "540x960";  // also the screen's shape in headless runs
    std::string tag = "run";         // names the data folder, so parallel runs stay apart
    bool bonus = false;              // `level` is a bonus level's number (--bonus)
    bool tutorials = false;          // the level opens with its tutorial, if it has one (--tutorials)
    // Plays on through this level in the same run (--through-level), each level with its script
    // from `scriptDir` (--script-dir); 0: `level` alone.
    int throughLevel = 0;
    std::string scriptDir{};
};

// How many game processes one test binary runs at once. Each is a whole game (a few hundred MB
// under the sanitizers): a catalogue of levels started together would not fit in memory.
inline std::counting_semaphore<>& GameProcessSlots() {
    static std::counting_semaphore<> slots(std::max(2u, std::thread::hardware_concurrency() / 2));
    return slots;
}

inline LevelRunResult PlayLevelRun(const LevelRunRequest& r) {
    namespace fs = std::filesystem;
    GameProcessSlots().acquire();
    struct Release {
        ~Release() { GameProcessSlots().release(); }
    } release;
    const fs::path data =
        fs::temp_directory_path() / ("vk-level-run-" + std::to_string(::getpid()) + "-" + r.mode + "-" +
                                     r.tag + "-" + (r.bonus ? "b" : "") + std::to_string(r.level));
    fs::remove_all(data);
    const int levels = r.throughLevel > r.level ? r.throughLevel - r.level + 1 : 1;
    std::string command = std::string("'") + VK_VANTOR_EXE + "' --headless --mode " + r.mode +
                          (r.bonus ? " --bonus " : " --level ") + std::to_string(r.level) +
                          " --exit-on-end --seconds " + std::to_string(60 * levels) + " --window " +
                          r.window + " --data-dir '" + data.string() + "'";
    if (!r.script.empty()) command += " --script '" + r.script + "'";
    if (r.tutorials) command += " --tutorials";
    if (r.throughLevel) command += " --through-level " + std::to_string(r.throughLevel);
    if (!r.scriptDir.empty()) command += " --script-dir '" + r.scriptDir + "'";
    command += " 2>/dev/null";
    const ProgramRun program = RunProgram(command);
    LevelRunResult run;
    run.status = program.status;
    run.output = program.out;
    fs::remove_all(data);
    return run;
}

// Shots in an input script: one per release.
inline int ShotsInScript(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    int shots = 0;
    while (std::getline(in, line))
        if (line.find(" up-world ") != std::string::npos) ++shots;
    return shots;
}

}  // namespace vk::test
