// Start-up of the game as a player meets it: the real executable launched in a window (SDL's
// off-screen video driver unless the bench runs on a display, no audio device), timed from the
// moment the bench starts it, with a fresh data folder each time (a first run). Counters:
//   first_frame_ms   launch → the first drawn frame (the loading screen)
//   menu_input_ms    launch → the first main-menu frame that takes input
//   beyond_waits_ms  menu_input_ms less the start-up sequence's fixed waits (1 s + 1 s)
//   peak_rss_mib     the game's peak resident memory over the run
// Target on the development machine (Release): beyond_waits_ms at most 150.
//
// World1Session plays the twenty World 1 levels one after another in one window, each with its
// recorded run, through the loading screen between them as from the level picker, and reports
//   peak_rss_mib   the game's peak resident memory over the whole session (target: at most 120)
//   levels_won     of the 20 (real time drives a window, so a replay may miss on a busy machine)
//   session_s      how long the session took
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kFixedWaitsMs = 2000.0;

long long MonotonicNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Launch {
    bool ok = false;
    std::string out;
    long long startedNs = 0;
    double peakRssMiB = 0;
};

// Runs the game with `args`, standard output to a file, and waits for it.
Launch Run(const std::vector<std::string>& args, const std::string& tag) {
    const fs::path out = fs::temp_directory_path() / ("vk-startup-bench-" + tag + ".out");
    std::vector<std::string> argv = {VK_VANTOR_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    if (!getenv("DISPLAY")) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Launch launch;
    pid_t pid = 0;
    launch.startedNs = MonotonicNanoseconds();
    const int spawned = posix_spawn(&pid, cargv[0], &files, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return launch;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return launch;
    launch.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    launch.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    launch.out = text.str();
    fs::remove(out);
    return launch;
}

// The clock value after "start-up <what> " in the game's output, or -1.
long long Moment(const std::string& out, const std::string& what) {
    const std::string key = "start-up " + what + " ";
    const auto at = out.find(key);
    return at == std::string::npos ? -1 : std::stoll(out.substr(at + key.size()));
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

void StartUp(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "vk-startup-bench-data";
    double first = 0, menu = 0, rss = 0;
    for (auto _ : state) {
        fs::remove_all(data);
        const Launch l = Run({"--report-start-up", "--seconds", "10", "--data-dir", data.string()}, "start");
        const long long f = Moment(l.out, "first-frame"), m = Moment(l.out, "menu-input");
        if (!l.ok || f < 0 || m < 0) {
            state.SkipWithError("the game did not report its start-up");
            break;
        }
        const double menuMs = static_cast<double>(m - l.startedNs) / 1e6;
        state.SetIterationTime(menuMs / 1000.0);
        first += static_cast<double>(f - l.startedNs) / 1e6;
        menu += menuMs;
        rss = std::max(rss, l.peakRssMiB);
    }
    fs::remove_all(data);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["first_frame_ms"] = first / n;
    state.counters["menu_input_ms"] = menu / n;
    state.counters["beyond_waits_ms"] = menu / n - kFixedWaitsMs;
    state.counters["peak_rss_mib"] = rss;
}
BENCHMARK(StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void World1Session(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "vk-startup-bench-session";
    const std::string scripts = std::string(VK_TEST_DATA_DIR) + "/../levels/scripts";
    double rss = 0, won = 0, seconds = 0;
    for (auto _ : state) {
        fs::remove_all(data);
        const Launch l = Run({"--level", "1", "--through-level", "20", "--script-dir", scripts,
                              "--exit-on-end", "--seconds", "1200", "--data-dir", data.string()},
                             "session");
        const int ended = Count(l.out, "level-result ");
        if (ended != 20) {
            state.SkipWithError(
                ("the session ended after " + std::to_string(ended) + " of 20 levels").c_str());
            break;
        }
        rss = std::max(rss, l.peakRssMiB);
        won = Count(l.out, "outcome=win");
        seconds = static_cast<double>(MonotonicNanoseconds() - l.startedNs) / 1e9;
    }
    fs::remove_all(data);
    state.counters["peak_rss_mib"] = rss;
    state.counters["levels_won"] = won;
    state.counters["session_s"] = seconds;
}
BENCHMARK(World1Session)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
