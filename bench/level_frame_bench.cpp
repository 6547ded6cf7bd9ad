// Frame cost of both catalogues as they are played: each shipped level opened the way `vantor --headless
// --mode M --level N --script tests/levels/scripts/LevelN.txt` (rocket levels: LevelRocketN.txt) opens it
// (the game room through the headless level run, the host's engine services, null drawing and audio), its
// recorded winning shots fed at the fixed step, from the first frame until the end panel appears.
//
// Every frame (one Runtime::Tick: fixed steps with physics, update, late update, end of frame) is
// timed on its own in thread CPU time. Counters:
//   median_us, p99_us  frame CPU time over every frame of every playthrough
//   box2d_share        time inside Box2D's step (PhysicsWorld's counter, wall clock; the step only
//                      computes) over the frames' total CPU time
//   wall_over_cpu      frames' wall-clock total over their CPU total (waits: file writes, ...)
//   frames             frames per playthrough
// Targets on the development machine (Release): median below 500 us, 99th percentile below 2 ms.
// The run fails (skips with an error) when a recorded run no longer wins.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SessionState.h"
#include "levels/LevelDataParser.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/DataFolder.h"
#include "platform/core/InputScript.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/host/EngineServices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "session/HeadlessLevelRun.h"

namespace {

using namespace vk;
namespace fs = std::filesystem;

constexpr int kWindowWidth = 540;  // the game's default window
constexpr int kWindowHeight = 960;
constexpr double kTimeLimit = 60.0;  // seconds of play before a run counts as stuck

const fs::path& DataDir() {
    static const fs::path dir = fs::temp_directory_path() / "vk-level-frame-bench";
    return dir;
}

void Prepare() {
    static const bool once = [] {
        Log::SetEcho(false);
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR});
        Screen::SetSize(kWindowWidth, kWindowHeight);
        Application::SetHeadless(true);
        Application::SetVSyncCount(0);
        return true;
    }();
    (void)once;
}

// A catalogue: the mode as --mode names it, its level table and its recorded runs' file names.
struct Catalogue {
    const char* mode;
    const char* table;
    const char* scriptName;  // tests/levels/scripts/<scriptName>N.txt
    const char* benchName;   // BM_<benchName>Frames/N, BM_<benchName>World<W>Frames
};
constexpr Catalogue kCatalogues[] = {{"standard", "LevelsData", "Level", "Level"},
                                     {"rocket", "RocketLevelsData", "LevelRocket", "RocketLevel"}};

std::string ScriptPath(const Catalogue& c, int level) {
    return std::string(VK_TEST_DATA_DIR) + "/../levels/scripts/" + c.scriptName + std::to_string(level) +
           ".txt";
}

std::int64_t ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::int64_t WallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Samples {
    std::vector<std::int64_t> frameCpuNs;
    std::int64_t frameWallNs = 0;
    std::int64_t box2dNs = 0;
    long long playthroughs = 0;
};

// One whole playthrough of a level; returns an error, or nothing when the recorded run won.
std::optional<std::string> Play(const Catalogue& c, int level, const InputScript& recorded, Samples& out) {
    // Each playthrough starts as the program does: first-run profile, no state left by the last.
    ResetSessionState();
    fs::remove_all(DataDir());
    DataFolder::SetPath(DataDir().string());

    std::optional<std::string> error;
    std::string result;
    {
        // The engine services of a headless game run.
        Runtime runtime;
        InstallEngineServices(runtime, {AudioSystem::Backend::Null,
                                        std::make_unique<NullRenderBackend>(kWindowWidth, kWindowHeight)});
        PhysicsWorld& physics = PhysicsWorld::Of(runtime);

        auto room = HeadlessLevelRun::Begin(runtime, c.mode, level, false);
        if (!room) return "level " + std::to_string(level) + " does not exist";
        auto* run = runtime.FindObjectOfType<HeadlessLevelRun>(true);
        if (!run) return std::string("the headless level run was not created");
        run->output = [&](const std::string& line) { result = line; };
        runtime.LoadScene(*room);
        runtime.FlushSceneLoad();

        InputScript script = recorded;
        const float dt = runtime.time().fixedDeltaTime;
        while (!run->reported()) {
            if (runtime.time().realtime > kTimeLimit) {
                error = "level " + std::to_string(level) + " did not end within the time limit";
                break;
            }
            script.Feed(runtime.time().realtime + dt, runtime.input());
            const std::int64_t box2dBefore = physics.box2dStepNanoseconds();
            const std::int64_t wall0 = WallNs();
            const std::int64_t cpu0 = ThreadCpuNs();
            runtime.Tick(dt);
            const std::int64_t cpu1 = ThreadCpuNs();
            const std::int64_t wall1 = WallNs();
            out.frameCpuNs.push_back(cpu1 - cpu0);
            out.frameWallNs += wall1 - wall0;
            out.box2dNs += physics.box2dStepNanoseconds() - box2dBefore;
        }
    }
    ResetSessionState();
    ++out.playthroughs;
    if (error) return error;
    if (result.find(" outcome=win stars=3 ") == std::string::npos)
        return "level " + std::to_string(level) + ": the recorded run no longer wins with three stars (" +
               result + ")";
    return std::nullopt;
}

double Percentile(std::vector<std::int64_t> values, double p) {
    if (values.empty()) return 0.0;
    const size_t k = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return static_cast<double>(values[k]);
}

void Report(benchmark::State& state, const Samples& s) {
    state.counters["median_us"] = Percentile(s.frameCpuNs, 0.5) / 1000.0;
    state.counters["p99_us"] = Percentile(s.frameCpuNs, 0.99) / 1000.0;
    std::int64_t cpu = 0;
    for (std::int64_t ns : s.frameCpuNs) cpu += ns;
    state.counters["box2d_share"] = cpu > 0 ? static_cast<double>(s.box2dNs) / static_cast<double>(cpu) : 0.0;
    state.counters["wall_over_cpu"] =
        cpu > 0 ? static_cast<double>(s.frameWallNs) / static_cast<double>(cpu) : 0.0;
    state.counters["frames"] = static_cast<double>(s.frameCpuNs.size()) /
                               static_cast<double>(std::max<long long>(1, s.playthroughs));
}

std::optional<InputScript> LoadScript(const Catalogue& c, int level, benchmark::State& state) {
    std::string error;
    auto script = InputScript::Load(ScriptPath(c, level), error);
    if (!script) state.SkipWithError(error.c_str());
    return script;
}

// CPU time of the frames sampled from index `first` on.
double CpuSecondsSince(const Samples& samples, size_t first) {
    std::int64_t cpu = 0;
    for (size_t i = first; i < samples.frameCpuNs.size(); ++i) cpu += samples.frameCpuNs[i];
    return static_cast<double>(cpu) / 1e9;
}

// One level; the iteration time is the playthrough's frames only (not its loading).
void BM_LevelFrames(benchmark::State& state, const Catalogue& c) {
    Prepare();
    const int level = static_cast<int>(state.range(0));
    auto script = LoadScript(c, level, state);
    if (!script) return;
    Samples samples;
    for (auto _ : state) {
        const size_t first = samples.frameCpuNs.size();
        if (auto error = Play(c, level, *script, samples)) {
            state.SkipWithError(error->c_str());
            return;
        }
        state.SetIterationTime(CpuSecondsSince(samples, first));
    }
    Report(state, samples);
}

// The levels of one world in a row, frames pooled: the figures the targets are about.
void BM_WorldFrames(benchmark::State& state, const Catalogue& c, std::vector<int> levels) {
    Prepare();
    std::vector<InputScript> scripts;
    for (int level : levels) {
        auto script = LoadScript(c, level, state);
        if (!script) return;
        scripts.push_back(std::move(*script));
    }
    Samples samples;
    for (auto _ : state) {
        const size_t first = samples.frameCpuNs.size();
        for (size_t i = 0; i < levels.size(); ++i) {
            if (auto error = Play(c, levels[i], scripts[i], samples)) {
                state.SkipWithError(error->c_str());
                return;
            }
        }
        state.SetIterationTime(CpuSecondsSince(samples, first));
    }
    Report(state, samples);
    state.counters["frames"] = static_cast<double>(samples.frameCpuNs.size()) /
                               static_cast<double>(std::max<long long>(
                                   1, samples.playthroughs / static_cast<long long>(levels.size())));
}

// One benchmark per catalogued level and one per world, as the catalogue stands.
void RegisterCatalogue(const Catalogue& c) {
    Prepare();
    const std::string name = c.benchName;
    std::vector<std::vector<int>> worlds;
    for (const LevelData& level : LevelDataParser::ParseLevelData(c.table)) {
        benchmark::RegisterBenchmark(
            ("BM_" + name + "Frames/" + std::to_string(level.absoluteLevelId)).c_str(), BM_LevelFrames, c)
            ->Arg(level.absoluteLevelId)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        if (level.worldId < 1) continue;
        if (worlds.size() < static_cast<size_t>(level.worldId))
            worlds.resize(static_cast<size_t>(level.worldId));
        worlds[static_cast<size_t>(level.worldId - 1)].push_back(level.absoluteLevelId);
    }
    for (size_t w = 0; w < worlds.size(); ++w)
        if (!worlds[w].empty())
            benchmark::RegisterBenchmark(
                (std::string(c.mode == std::string("standard") ? "BM_" : "BM_Rocket") + "World" +
                 std::to_string(w + 1) + "Frames")
                    .c_str(),
                BM_WorldFrames, c, worlds[w])
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const Catalogue& c : kCatalogues) RegisterCatalogue(c);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
