// Throughput of the level solver's simulations: fixed physics steps per second on one thread,
// for whole playthroughs (fresh runtime, game room, level, one shot, until the shot has settled)
// of World 1 levels. The solver's target is 100,000 steps per second per thread.
//
// "setup" is the share of a playthrough spent before the first frame (runtime, services, scene
// and level); the rest is frames.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/vantor-solve/GameLevelSimulator.h"
#include "app/vantor-solve/LevelSearch.h"
#include "platform/core/Log.h"

namespace {

using namespace vk;
using namespace vk::solve;

void Prepare() {
    static const bool once = [] {
        Log::SetEcho(false);
        PrepareSolverProcess({VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR}, 540, 960);
        return true;
    }();
    (void)once;
}

// One playthrough with a shot straight along the floor to the right.
void BM_LevelPlaythrough(benchmark::State& state) {
    Prepare();
    GameSimConfig config;
    config.level = static_cast<int>(state.range(0));
    GameLevelSimulator sim(config);
    std::string error;
    auto facts = sim.Probe(error);
    if (!facts) {
        state.SkipWithError(error.c_str());
        return;
    }
    Shot shot;
    shot.time = facts->firstShotTime;
    shot.angleIndex = 0;
    shot.aim = AimPoint(*facts, 0, 0.05);
    long long steps = 0;
    double setup = 0, box2d = 0, total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SimResult r = sim.Run({shot});
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        steps += r.steps;
        setup += r.setupSeconds;
        box2d += r.box2dSeconds;
        benchmark::DoNotOptimize(r);
    }
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    const double n = static_cast<double>(std::max<long long>(1, steps));
    state.counters["setup"] = total > 0 ? setup / total : 0.0;
    // Box2D's own step, per physics step: what no engine work can go below.
    state.counters["box2d_us_per_step"] = box2d / n * 1e6;
    state.counters["other_us_per_step"] = (total - setup - box2d) / n * 1e6;
    state.counters["steps_per_playthrough"] =
        static_cast<double>(steps) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_LevelPlaythrough)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
