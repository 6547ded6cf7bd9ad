// Where the level solver's time goes: each shipped level's whole search (the solver's own search, on
// one thread), every playthrough timed. Per level and pooled over all levels:
//   box2d_us   Box2D's own step, per physics step: what no engine work can go below;
//   engine_us  everything else in the frames, per physics step;
//   setup_ms   building the runtime, game room and level, and tearing it down, per playthrough;
//   setup      that as a share of the playthroughs' whole time.
// Playthroughs in which a figure fell (its ragdoll took over) are counted apart from misses, since
// ten hinged limbs make Box2D's step several times dearer.
//
// Arguments as Google Benchmark's; `--benchmark_filter=standard/4/` runs one level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

#include "app/vantor-solve/GameLevelSimulator.h"
#include "app/vantor-solve/Solver.h"
#include "platform/core/Log.h"

namespace {

using namespace vk;
using namespace vk::solve;
using Clock = std::chrono::steady_clock;

struct Tally {
    long long runs = 0, steps = 0;
    double total = 0, setup = 0, box2d = 0;

    void Add(const SimResult& r, double seconds) {
        ++runs;
        steps += r.steps;
        total += seconds;
        setup += r.setupSeconds;
        box2d += r.box2dSeconds;
    }
    void Add(const Tally& o) {
        runs += o.runs;
        steps += o.steps;
        total += o.total;
        setup += o.setup;
        box2d += o.box2d;
    }
    double PerStepUs(double seconds) const {
        return steps > 0 ? seconds / static_cast<double>(steps) * 1e6 : 0;
    }
    double box2dUs() const { return PerStepUs(box2d); }
    double engineUs() const { return PerStepUs(total - setup - box2d); }
};

struct LevelTally {
    Tally ragdoll, miss;
    Tally all() const {
        Tally t = ragdoll;
        t.Add(miss);
        return t;
    }
    void Add(const LevelTally& o) {
        ragdoll.Add(o.ragdoll);
        miss.Add(o.miss);
    }
};

// Times each playthrough of the simulator it wraps.
class TimedSimulator : public LevelSimulator {
public:
    TimedSimulator(std::unique_ptr<LevelSimulator> inner, LevelTally& tally, std::mutex& lock)
        : inner_(std::move(inner)), tally_(tally), lock_(lock) {}
    std::optional<LevelFacts> Probe(std::string& error) override { return inner_->Probe(error); }
    SimResult Run(const std::vector<Shot>& shots) override {
        const auto start = Clock::now();
        SimResult r = inner_->Run(shots);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::lock_guard<std::mutex> hold(lock_);
        (r.ragdolls > 0 ? tally_.ragdoll : tally_.miss).Add(r, seconds);
        return r;
    }

private:
    std::unique_ptr<LevelSimulator> inner_;
    LevelTally& tally_;
    std::mutex& lock_;
};

void SetCounters(benchmark::State& state, const LevelTally& t) {
    const Tally all = t.all();
    state.counters["sims"] = static_cast<double>(all.runs);
    state.counters["ragdoll_sims"] = static_cast<double>(t.ragdoll.runs);
    state.counters["box2d_us"] = all.box2dUs();
    state.counters["engine_us"] = all.engineUs();
    state.counters["box2d_us_ragdoll"] = t.ragdoll.box2dUs();
    state.counters["engine_us_ragdoll"] = t.ragdoll.engineUs();
    state.counters["engine_us_miss"] = t.miss.engineUs();
    state.counters["setup_ms"] = all.runs > 0 ? all.setup / static_cast<double>(all.runs) * 1e3 : 0;
    state.counters["setup"] = all.total > 0 ? all.setup / all.total : 0;
}

struct LevelRow {
    std::string name;
    LevelTally tally;
};
std::vector<LevelRow> rows;

void BM_Search(benchmark::State& state, GameMode mode, int level) {
    LevelTally tally;
    std::mutex lock;
    LevelSimulatorFactory factory = [&](const LevelRef& ref) -> std::unique_ptr<LevelSimulator> {
        GameSimConfig config;
        config.mode = ref.mode;
        config.level = ref.level;
        return std::make_unique<TimedSimulator>(std::make_unique<GameLevelSimulator>(config), tally, lock);
    };
    for (auto _ : state) {
        SolverReport report = SolveLevels({{mode, level}}, 1, SearchOptions{}, factory);
        if (!report.levels.empty() && !report.levels.front().error.empty()) {
            state.SkipWithError(report.levels.front().error.c_str());
            return;
        }
    }
    SetCounters(state, tally);
    if (tally.all().runs > 0)
        rows.push_back({std::string(GameModeName(mode)) + " " + std::to_string(level), tally});
}

void PrintRow(const char* name, const LevelTally& t) {
    const Tally all = t.all();
    std::printf("%-14s %6lld %6lld %8lld   %7.2f %7.2f   %7.2f %7.2f   %7.3f %5.1f%%\n", name, all.runs,
                t.ragdoll.runs, all.steps, t.ragdoll.box2dUs(), t.ragdoll.engineUs(), t.miss.box2dUs(),
                t.miss.engineUs(), all.setup / static_cast<double>(all.runs) * 1e3,
                all.total > 0 ? all.setup / all.total * 100 : 0.0);
}

void PrintSummary() {
    if (rows.empty()) return;
    LevelTally pooled;
    std::printf("\n%-14s %6s %6s %8s   %-15s   %-15s   %-13s\n", "", "", "with", "", "with ragdolls",
                "misses", "setup");
    std::printf("%-14s %6s %6s %8s   %7s %7s   %7s %7s   %7s %6s\n", "level", "sims", "ragdl", "steps",
                "Box2D", "engine", "Box2D", "engine", "ms", "share");
    for (const LevelRow& row : rows) {
        PrintRow(row.name.c_str(), row.tally);
        pooled.Add(row.tally);
    }
    PrintRow("pooled", pooled);
    const Tally all = pooled.all();
    std::printf(
        "(us per physics step; setup per playthrough)\n\npooled over %lld playthroughs (%lld with ragdolls), "
        "%lld steps:\n"
        "  with ragdolls: Box2D %.2f us/step, engine %.2f us/step\n"
        "  misses:        Box2D %.2f us/step, engine %.2f us/step\n"
        "  all:           Box2D %.2f us/step, engine %.2f us/step\n"
        "  setup %.3f ms per playthrough, %.1f%% of the playthroughs' time\n",
        all.runs, pooled.ragdoll.runs, all.steps, pooled.ragdoll.box2dUs(), pooled.ragdoll.engineUs(),
        pooled.miss.box2dUs(), pooled.miss.engineUs(), all.box2dUs(), all.engineUs(),
        all.setup / static_cast<double>(all.runs) * 1e3, all.total > 0 ? all.setup / all.total * 100 : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    PrepareSolverProcess({VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR}, 540, 960);
    for (GameMode mode : {GameMode::Standard, GameMode::Rocket}) {
        const std::string prefix =
            std::string("BM_Search/") + (mode == GameMode::Rocket ? "rocket/" : "standard/");
        for (int level : CatalogueLevels(mode))
            benchmark::RegisterBenchmark((prefix + std::to_string(level)).c_str(), BM_Search, mode, level)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
