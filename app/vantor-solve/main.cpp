#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/vantor-solve/GameLevelSimulator.h"
#include "app/vantor-solve/Solver.h"
#include "app/vantor-solve/SolverOptions.h"
#include "platform/core/Log.h"

using namespace vk;
using namespace vk::solve;

namespace {

// One line per level on a terminal, redrawn in place.
class ProgressBar {
public:
    void Show(const LevelRef& ref, const std::string& stage, size_t done, size_t total) {
        const int level = ref.mode == GameMode::Rocket ? -ref.level : ref.level;
        constexpr int kWidth = 30;
        const double f = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
        const int filled = static_cast<int>(f * kWidth);
        std::string bar(static_cast<size_t>(filled), '#');
        bar += std::string(static_cast<size_t>(kWidth - filled), '-');
        if (level != level_ && level_ != 0) std::fputc('\n', stderr);
        level_ = level;
        std::fprintf(stderr, "\r%-8s level %-3d [%s] %3d%%  %-28s",
                     ref.mode == GameMode::Rocket ? "rocket" : "standard", ref.level, bar.c_str(),
                     static_cast<int>(f * 100), stage.c_str());
        std::fflush(stderr);
    }
    void End() {
        if (level_ != 0) std::fputc('\n', stderr);
        level_ = 0;
    }

private:
    int level_ = 0;  // negative: a rocket level
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseSolverOptions(args, error);
    if (!options) {
        std::cerr << "vantor-solve: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << SolverHelp();
        return 0;
    }

    Log::SetEcho(false);  // the game's own log lines would bury the results
    PrepareSolverProcess({VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR}, 540, 960);

    std::vector<LevelRef> levels;
    if (options->all) {
        levels = CatalogueLevels(options->Modes());
        if (levels.empty()) {
            std::cerr << "vantor-solve: the catalogue has no levels\n";
            return 2;
        }
    } else {
        const GameMode mode = options->Modes().front();
        if (CatalogueGoldShots(mode, *options->level) < 0) {
            std::cerr << "vantor-solve: there is no " << GameModeName(mode) << " level " << *options->level
                      << '\n';
            return 2;
        }
        levels = {{mode, *options->level}};
    }

    int threads = options->threads;
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    SearchOptions search;
    search.budgetSeconds = options->budgetSeconds;
    LevelSimulatorFactory factory = [](const LevelRef& level) -> std::unique_ptr<LevelSimulator> {
        GameSimConfig config;
        config.mode = level.mode;
        config.level = level.level;
        return std::make_unique<GameLevelSimulator>(config);
    };

    ProgressBar bar;
    SolverProgress progress;
    if (::isatty(STDERR_FILENO))
        progress = [&bar](const LevelRef& level, const std::string& stage, size_t done, size_t total) {
            bar.Show(level, stage, done, total);
        };
    SolverReport report = SolveLevels(levels, threads, search, factory, progress);
    bar.End();

    if (options->json)
        std::cout << SolverJson(report, options->requireThreeStars);
    else
        std::cout << SolverTable(report, options->requireThreeStars);

    if (!options->emitScripts.empty() && !EmitScripts(report, options->emitScripts, error)) {
        std::cerr << "vantor-solve: " << error << '\n';
        return 2;
    }
    for (const auto& s : report.levels)
        if (!s.error.empty()) return 2;
    return SolverExitStatus(report, options->requireThreeStars);
}
