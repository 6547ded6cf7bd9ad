/*
 * Command-line front end of the level solver. It parses the arguments, settles which levels to
 * solve, and hands them to SolveLevels with a factory that builds one game simulator per call.
 * Progress goes to stderr and the report to stdout, so the report can be piped on its own. Bad
 * arguments, an unknown level, a failed script export or a level that reports an error all end in
 * status 2.
 */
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

// One line on a terminal, redrawn in place: levels finished, and the stage of the latest report.
class ProgressBar {
public:
    void Show(const SolverProgressEvent& e) {
        constexpr int kWidth = 30;
        const double f = e.levels ? static_cast<double>(e.levelsDone) / static_cast<double>(e.levels) : 1.0;
        // Rounds down: 3 of 12 levels gives 7.5, so 7 hashes and 23 dashes. levelsDone must not
        // exceed levels, or the dash count would go negative before its cast to size_t.
        const int filled = static_cast<int>(f * kWidth);
        std::string bar(static_cast<size_t>(filled), '#');
        bar += std::string(static_cast<size_t>(kWidth - filled), '-');
        const int stage = e.total ? static_cast<int>(100 * e.done / e.total) : 100;
        // The carriage return goes back to the line's start, and the closing escape erases what a
        // longer previous line left behind.
        std::fprintf(stderr, "\r[%s] %zu/%zu levels  %s %d: %s %d%%\033[K", bar.c_str(), e.levelsDone,
                     e.levels, e.level.mode == GameMode::Rocket ? "rocket" : "standard", e.level.level,
                     e.stage.c_str(), stage);
        std::fflush(stderr);
        shown_ = true;
    }
    void End() {
        // Ends the redrawn line so that later output starts on a fresh one; a run that never drew
        // the bar prints nothing.
        if (shown_) std::fputc('\n', stderr);
        shown_ = false;
    }

private:
    bool shown_ = false;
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
        // A negative gold count is how the catalogue says the level does not exist.
        if (CatalogueGoldShots(mode, *options->level) < 0) {
            std::cerr << "vantor-solve: there is no " << GameModeName(mode) << " level " << *options->level
                      << '\n';
            return 2;
        }
        levels = {{mode, *options->level}};
    }

    int threads = options->threads;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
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
    // With stderr redirected, progress stays empty and no control codes reach the file.
    if (::isatty(STDERR_FILENO)) progress = [&bar](const SolverProgressEvent& e) { bar.Show(e); };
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
    // The report is already printed here, so one failed level does not hide the others' results;
    // its error takes precedence over the status computed from the report.
    for (const auto& s : report.levels)
        if (!s.error.empty()) return 2;
    return SolverExitStatus(report, options->requireThreeStars);
}
