/*
 * Runs the search over a list of levels and turns the outcome into a table, JSON, replay scripts
 * and an exit status. SolveLevels shares the levels out over threads; SolveLevel probes each one,
 * then hands the facts to SearchLevel with a pool of simulators. Results land in a SolverReport in
 * the order the levels were given, whatever order they ran in. The reporting functions only read
 * that finished report, and table and JSON share Verdict, so they word a result alike.
 */
#include "app/vantor-solve/Solver.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <numbers>
#include <thread>

#include "app/vantor-solve/ShotScript.h"
#include "levels/GameModeData.h"
#include "levels/GameModeDataManager.h"

namespace vk::solve {

namespace fs = std::filesystem;

namespace {

GameModeData Catalogue(GameMode mode) {
    if (mode == GameMode::Rocket)
        return GameModeData(mode, GameModeDataManager::kRocketLevelsDataFile,
                            GameModeDataManager::kRocketWorldsDataFile);
    return GameModeData(mode, GameModeDataManager::kLevelsDataFile, GameModeDataManager::kWorldsDataFile);
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The first matching case wins, so an error hides everything else. Missing three stars counts only
// when they are required: a level won with two stars reads "solved" without the option and "NO 3
// STARS" with it.
std::string Verdict(const LevelSolution& s, bool requireThreeStars) {
    if (!s.error.empty()) return "ERROR";
    if (!s.solved) return s.budgetExhausted ? "UNSOLVED (budget)" : "UNSOLVED";
    if (requireThreeStars && !s.threeStars) return "NO 3 STARS";
    return "solved";
}

// angleIndex counts fine steps, and throws and bullets have steps of different size: with the
// defaults, index 30 is 15 degrees for a throw and 1.5 degrees for a bullet.
double AngleDegrees(const Shot& s, const SearchOptions& o) {
    return s.angleIndex * (s.drag ? o.throwFineStepDeg : o.fineStepDeg);
}

std::string ShotText(const Shot& shot, const SearchOptions& o) {
    if (shot.drag) {
        const double length = std::hypot(shot.drag->x, shot.drag->y);
        return "drag (" + Fixed(shot.drag->x, 3) + ", " + Fixed(shot.drag->y, 3) + ") = " + Fixed(length, 2) +
               " at " + Fixed(AngleDegrees(shot, o), 1) + " deg";
    }
    return "(" + Fixed(shot.aim.x, 4) + ", " + Fixed(shot.aim.y, 4) + ") at " +
           Fixed(AngleDegrees(shot, o), 2) + " deg";
}

const char* ModeWord(GameMode mode) {
    return mode == GameMode::Rocket ? "rocket" : "standard";
}

}  // namespace

std::vector<int> CatalogueLevels(GameMode mode) {
    std::vector<int> out;
    // Naming the member directly keeps the temporary catalogue alive for the whole loop; a
    // function returning a reference into it would not do so before C++23.
    for (const LevelData& l : Catalogue(mode).levelsData) out.push_back(l.absoluteLevelId);
    return out;
}

std::vector<LevelRef> CatalogueLevels(const std::vector<GameMode>& modes) {
    std::vector<LevelRef> out;
    for (GameMode mode : modes)
        for (int level : CatalogueLevels(mode)) out.push_back({mode, level});
    return out;
}

// A level the catalogue does not have gives -1, which in SolveLevels sorts it behind levels with a
// count of 0 or more.
int CatalogueGoldShots(GameMode mode, int level) {
    const GameModeData data = Catalogue(mode);
    const LevelData* l = data.GetLevel(level);
    return l ? l->goldBulletCount : -1;
}

namespace {

LevelSolution SolveLevel(const LevelRef& level, int threads, const SearchOptions& search,
                         const LevelSimulatorFactory& makeSimulator, const SearchProgress& progress) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    std::optional<LevelFacts> facts;
    {
        // The probing simulator lives only in this block, so it is gone before the pool makes its
        // own.
        auto probe = makeSimulator(level);
        facts = probe->Probe(error);
    }
    LevelSolution solution;
    // Without facts there is nothing to search. The error text is never left empty, because
    // Verdict tells a failed probe from an unsolved level by it.
    if (!facts) {
        solution.level = level.level;
        solution.error = error.empty() ? "the level could not be played" : error;
    } else {
        WorkerPool pool(threads, [&] { return makeSimulator(level); });
        solution = SearchLevel(*facts, pool, search, progress);
    }
    solution.mode = level.mode;
    solution.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return solution;
}

}  // namespace

SolverReport SolveLevels(const std::vector<LevelRef>& levels, int threads, const SearchOptions& search,
                         const LevelSimulatorFactory& makeSimulator, const SolverProgress& progress) {
    const auto start = std::chrono::steady_clock::now();
    SolverReport report;
    report.threads = std::max(1, threads);
    report.levels.resize(levels.size());
    // Whole levels per thread waste nothing on batches cut short by a win; one level gets them all.
    const size_t levelWorkers = std::min(levels.size(), static_cast<size_t>(report.threads));
    // With 3 levels and 8 threads, 3 workers search on one thread each; with one level, all 8
    // threads go to its search.
    const int searchThreads = levelWorkers > 1 ? 1 : report.threads;

    // Levels with more gold shots take longer (more shots to search): they start first, so no long
    // level is left running alone at the end.
    std::vector<size_t> order(levels.size());
    std::vector<int> gold(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        order[i] = i;
        // The counts are looked up only when the order matters; a single worker gets all zeros and
        // keeps the given order.
        gold[i] = levelWorkers > 1 ? CatalogueGoldShots(levels[i].mode, levels[i].level) : 0;
    }
    // Sorts indices, not levels: gold counts 1, 3, 2 give the order 1, 2, 0. Being stable, it
    // starts levels with equal counts in the order given.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return gold[a] > gold[b]; });

    std::mutex lock;
    std::atomic<size_t> next{0};
    size_t finished = 0;
    auto work = [&] {
        // The atomic counter hands each position to one worker, and a worker stops when it draws a
        // number past the end. An empty list ends here at once.
        for (size_t k = next++; k < levels.size(); k = next++) {
            const size_t i = order[k];
            SearchProgress stageProgress;
            if (progress)
                stageProgress = [&, i](const std::string& stage, size_t done, size_t total) {
                    // The lock keeps the caller's progress function to one thread at a time and
                    // guards finished, which other workers raise.
                    std::lock_guard<std::mutex> hold(lock);
                    progress({levels[i], stage, done, total, finished, levels.size()});
                };
            // Written without the lock, since no other worker has this index and the vector
            // already has its full size. Using i, not k, puts the result where the caller listed
            // the level.
            report.levels[i] = SolveLevel(levels[i], searchThreads, search, makeSimulator, stageProgress);
            std::lock_guard<std::mutex> hold(lock);
            ++finished;
            // The count is raised first, so the event for the last level to finish reports
            // levelsDone equal to levels.
            if (progress) progress({levels[i], "done", 1, 1, finished, levels.size()});
        }
    };
    if (levelWorkers > 1) {
        std::vector<std::thread> pool;
        for (size_t t = 0; t < levelWorkers; ++t) pool.emplace_back(work);
        for (auto& t : pool) t.join();
    } else {
        work();
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

// An empty report gives 0. The checks match Verdict: a level fails here exactly when its verdict
// is anything but "solved".
int SolverExitStatus(const SolverReport& report, bool requireThreeStars) {
    for (const auto& s : report.levels)
        if (!s.error.empty() || !s.solved || (requireThreeStars && !s.threeStars)) return 1;
    return 0;
}

std::string SolverTable(const SolverReport& report, bool requireThreeStars) {
    const SearchOptions o;
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "%-8s %-5s %-18s %5s %4s %3s %5s %8s %7s %10s %12s  %s\n", "mode",
                  "level", "result", "shots", "gold", "3*", "stars", "time s", "sims", "steps", "steps/s/thr",
                  "aim points or drag vectors (world)");
    out += line;
    long long steps = 0;
    double busy = 0;
    for (const auto& s : report.levels) {
        std::string aims;
        for (const Shot& shot : s.shots) {
            if (!aims.empty()) aims += "  ";
            aims += ShotText(shot, o);
        }
        if (!s.error.empty()) aims = s.error;
        std::snprintf(line, sizeof line, "%-8s %-5d %-18s %5s %4d %3s %5s %8.2f %7lld %10lld %12.0f  %s\n",
                      ModeWord(s.mode), s.level, Verdict(s, requireThreeStars).c_str(),
                      s.solved ? std::to_string(s.fewestShots).c_str() : "-", s.goldShots,
                      s.solved ? (s.threeStars ? "yes" : "no") : "-",
                      s.solved ? std::to_string(s.stars).c_str() : "-", s.seconds, s.simulations, s.steps,
                      s.stepsPerSecondPerThread, aims.c_str());
        out += line;
        steps += s.steps;
        // Steps divided by the rate gives back thread seconds, so the overall rate weighs levels
        // by their work: 1000 steps at 500/s and 3000 at 1000/s take 2 + 3 seconds, hence 800
        // steps/s and not the mean of 750. A rate of 0 is skipped to avoid dividing by it.
        if (s.stepsPerSecondPerThread > 0) busy += static_cast<double>(s.steps) / s.stepsPerSecondPerThread;
    }
    int solved = 0, three = 0;
    for (const auto& s : report.levels) {
        solved += s.solved;
        three += s.solved && s.threeStars;
    }
    std::snprintf(
        line, sizeof line,
        "%d of %zu levels solved, %d with three stars; %.1f s wall on %d thread%s, %lld steps, %.0f "
        "steps/s per thread\n",
        solved, report.levels.size(), three, report.seconds, report.threads, report.threads == 1 ? "" : "s",
        steps, busy > 0 ? static_cast<double>(steps) / busy : 0.0);
    out += line;
    return out;
}

std::string SolverJson(const SolverReport& report, bool requireThreeStars) {
    const SearchOptions o;
    nlohmann::json j;
    j["threads"] = report.threads;
    j["seconds"] = report.seconds;
    j["requireThreeStars"] = requireThreeStars;
    j["ok"] = SolverExitStatus(report, requireThreeStars) == 0;
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& s : report.levels) {
        nlohmann::json l;
        l["mode"] = GameModeName(s.mode);
        l["level"] = s.level;
        l["result"] = Verdict(s, requireThreeStars);
        l["solved"] = s.solved;
        // null rather than 0 when there is no answer, so a reader cannot take it for a win without
        // shots.
        l["fewestShots"] = s.solved ? nlohmann::json(s.fewestShots) : nlohmann::json(nullptr);
        l["stars"] = s.stars;
        l["threeStars"] = s.threeStars;
        l["goldShots"] = s.goldShots;
        l["allShots"] = s.allShots;
        nlohmann::json shots = nlohmann::json::array();
        for (const Shot& shot : s.shots) {
            nlohmann::json js = {{"time", shot.time},
                                 {"aim", {shot.aim.x, shot.aim.y}},
                                 {"angleDegrees", AngleDegrees(shot, o)}};
            if (shot.drag) {
                js["drag"] = {shot.drag->x, shot.drag->y};
                // press is read without a check: a shot with a drag must carry a press too, and
                // ThrowAimSpace::MakeShot sets both.
                js["press"] = {shot.press->x, shot.press->y};
            }
            shots.push_back(js);
        }
        l["shots"] = shots;
        l["seconds"] = s.seconds;
        l["simulations"] = s.simulations;
        l["steps"] = s.steps;
        l["stepsPerSecondPerThread"] = s.stepsPerSecondPerThread;
        l["budgetExhausted"] = s.budgetExhausted;
        if (!s.error.empty()) l["error"] = s.error;
        levels.push_back(l);
    }
    j["levels"] = levels;
    return j.dump(2) + "\n";
}

// The mode is part of the name, so both catalogues can share a folder: level 7 gives Level7.txt or
// LevelRocket7.txt.
std::string ScriptFileName(GameMode mode, int level) {
    return (mode == GameMode::Rocket ? "LevelRocket" : "Level") + std::to_string(level) + ".txt";
}

bool EmitScripts(const SolverReport& report, const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    for (const auto& s : report.levels) {
        const fs::path file = fs::path(dir) / ScriptFileName(s.mode, s.level);
        if (!s.solved) {
            fs::remove(file, ec);
            continue;
        }
        const std::string text = ShotScriptText(
            s.shots,
            {"Winning shots found by vantor-solve. Play them with:",
             "  vantor --headless --mode " + std::string(ModeWord(s.mode)) + " --level " +
                 std::to_string(s.level) + " --script " + file.filename().string() + " --exit-on-end",
             "expected: level-result mode=" + std::string(GameModeName(s.mode)) +
                 " level=" + std::to_string(s.level) + " outcome=win stars=" + std::to_string(s.stars) +
                 " shots=" + std::to_string(s.fewestShots)});
        // Binary mode keeps the line ends as single newlines on every platform, and trunc replaces
        // an earlier script.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace vk::solve
