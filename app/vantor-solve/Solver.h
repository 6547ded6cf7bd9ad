#pragma once
// The solver as the command line runs it: which levels, how the search is set up, and what comes
// out (table, JSON, scripts, exit status).
#include <functional>
#include <string>
#include <vector>

#include "app/vantor-solve/LevelSearch.h"
#include "app/vantor-solve/SolverOptions.h"
#include "app/vantor-solve/WorkerPool.h"

namespace vk::solve {

struct SolverReport {
    int threads = 1;
    double seconds = 0.0;
    std::vector<LevelSolution> levels;
};

// Level numbers of a catalogue, from its level table.
std::vector<int> CatalogueLevels(GameMode mode);
int CatalogueGoldShots(GameMode mode, int level);

// A level of one of the catalogues.
struct LevelRef {
    GameMode mode = GameMode::Standard;
    int level = 0;
};
// Every level of the given catalogues, in catalogue order.
std::vector<LevelRef> CatalogueLevels(const std::vector<GameMode>& modes);

// Where a run over levels has got to: `level` is at `stage`, `done` of `total` simulations in;
// `levelsDone` of `levels` are finished. Reported from one thread at a time.
struct SolverProgressEvent {
    LevelRef level;
    std::string stage;
    size_t done = 0, total = 0;
    size_t levelsDone = 0, levels = 0;
};
using SolverProgress = std::function<void(const SolverProgressEvent&)>;

// Probes and searches every level. `makeSimulator(level)` gives a simulator of that level for each
// worker (it is called from several threads at once). With more than one level and thread, the
// levels are shared out over the threads and each is searched on one; a level's answer is the same
// either way, since a search's answer never depends on its thread count.
using LevelSimulatorFactory = std::function<std::unique_ptr<LevelSimulator>(const LevelRef& level)>;
SolverReport SolveLevels(const std::vector<LevelRef>& levels, int threads, const SearchOptions& search,
                         const LevelSimulatorFactory& makeSimulator, const SolverProgress& progress = {});

// 0: every level solved (and three stars reachable when required); 1 otherwise.
int SolverExitStatus(const SolverReport& report, bool requireThreeStars);

std::string SolverTable(const SolverReport& report, bool requireThreeStars);
std::string SolverJson(const SolverReport& report, bool requireThreeStars);

// The script file of a level inside `dir`.
std::string ScriptFileName(GameMode mode, int level);
// Writes the scripts of solved levels and removes old ones of levels not solved this time, so a
// stale file cannot stand in for a solution. Returns false (with `error`) when a file cannot be written.
bool EmitScripts(const SolverReport& report, const std::string& dir, std::string& error);

}  // namespace vk::solve
