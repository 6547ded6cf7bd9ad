// Frame cost of the level picker while the player scrolls through every world of a mode as fast as
// the mouse wheel goes: the main menu scene as the game builds it (engine services, null drawing
// and audio), the picker opened over it, then three wheel notches a frame down to the last world
// and back up to the first. With few worlds the sections never change hands; the made-up catalogue
// of twelve worlds makes the picker hand a section a new world (and its twenty tiles) every few
// frames, the costliest frames it has.
//
// Every frame (one Runtime::Tick) is timed on its own in thread CPU time. Counters:
//   median_us, p99_us, max_us  frame CPU time over every scrolling frame
//   frames                     scrolling frames per pass (down and back up)
//   handovers                  sections given a new world per pass
// Targets (as for the levels, bench/level_frame_bench.cpp), Release on the development machine:
// median below 500 us, 99th percentile below 2 ms.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/SessionState.h"
#include "levels/GameModeDataManager.h"
#include "menus/MainMenuController.h"
#include "menus/UI_LevelPicker.h"
#include "menus/UI_LevelSection.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/host/EngineServices.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/ui/ScrollRect.h"

namespace {

using namespace vk;
namespace fs = std::filesystem;

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr float kNotchesPerFrame = 3.0f;
constexpr int kFrameLimit = 5000;  // a pass that takes longer is stuck
constexpr int kMadeUpWorlds = 12;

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

std::int64_t ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The shipped standard catalogue's levels spread over twelve worlds of twenty.
GameModeData TwelveWorlds() {
    std::vector<LevelData> levels;
    std::vector<WorldData> worlds;
    for (int w = 1; w <= kMadeUpWorlds; ++w) {
        worlds.push_back({w, "world_" + std::to_string((w - 1) % 3 + 1) + "_name", Color::White(), 0});
        for (int l = 1; l <= 20; ++l) levels.push_back({(w - 1) * 20 + l, w, l, 0});
    }
    return GameModeData(GameMode::Standard, std::move(levels), std::move(worlds));
}

double Percentile(std::vector<std::int64_t> values, double p) {
    if (values.empty()) return 0.0;
    const size_t k = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return static_cast<double>(values[k]);
}

void BM_LevelPickerScroll(benchmark::State& state, GameMode mode, bool madeUp) {
    Prepare();
    ResetSessionState();
    const fs::path data = fs::temp_directory_path() / "vk-level-picker-bench";
    fs::remove_all(data);
    DataFolder::SetPath(data.string());
    {
        Runtime runtime;
        InstallEngineServices(runtime, {AudioSystem::Backend::Null,
                                        std::make_unique<NullRenderBackend>(kWindowWidth, kWindowHeight)});
        if (madeUp) GameModeDataManager::instance()->gameModesData[0] = TwelveWorlds();
        runtime.LoadScene("MainMenu");
        runtime.FlushSceneLoad();
        const float dt = runtime.time().fixedDeltaTime;
        runtime.Tick(dt);
        auto* menu = runtime.FindObjectOfType<MainMenuController>();
        UI_LevelPicker* picker = menu ? menu->OpenLevelPicker(mode) : nullptr;
        if (!picker || picker->sectionList.empty()) {
            state.SkipWithError("the level picker did not open");
            return;
        }
        for (int i = 0; i < 60; ++i) runtime.Tick(dt);  // slid in
        ScrollRect& scroll = *picker->scroll.get();
        const int worlds = static_cast<int>(picker->worlds.size());
        const Vector2 centre{kWindowWidth * 0.5f, kWindowHeight * 0.45f};

        std::vector<std::int64_t> frames;
        long long passes = 0, handovers = 0;
        const auto frame = [&](float notches) {
            const int top = picker->sectionList.front()->worldId();
            runtime.input().InjectPointerMove(centre);
            runtime.input().InjectScroll({0, notches});
            const std::int64_t cpu0 = ThreadCpuNs();
            runtime.Tick(dt);
            frames.push_back(ThreadCpuNs() - cpu0);
            if (picker->sectionList.front()->worldId() != top) ++handovers;
        };
        for (auto _ : state) {
            int n = 0;
            while ((picker->sectionList.back()->worldId() < worlds ||
                    scroll.verticalNormalizedPosition() > 0.01f) &&
                   n++ < kFrameLimit)
                frame(-kNotchesPerFrame);
            while (
                (picker->sectionList.front()->worldId() > 1 || scroll.verticalNormalizedPosition() < 0.99f) &&
                n++ < kFrameLimit)
                frame(kNotchesPerFrame);
            if (n >= kFrameLimit) {
                state.SkipWithError("the picker never reached both ends");
                return;
            }
            ++passes;
        }
        state.counters["median_us"] = Percentile(frames, 0.5) / 1000.0;
        state.counters["p99_us"] = Percentile(frames, 0.99) / 1000.0;
        state.counters["max_us"] = Percentile(frames, 1.0) / 1000.0;
        state.counters["frames"] =
            static_cast<double>(frames.size()) / static_cast<double>(std::max(1LL, passes));
        state.counters["handovers"] =
            static_cast<double>(handovers) / static_cast<double>(std::max(1LL, passes));
    }
    ResetSessionState();
    fs::remove_all(data);
}

BENCHMARK_CAPTURE(BM_LevelPickerScroll, Standard, GameMode::Standard, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPickerScroll, Rocket, GameMode::Rocket, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPickerScroll, TwelveWorlds, GameMode::Standard, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
