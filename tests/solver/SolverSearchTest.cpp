// The solver's search, table, JSON and scripts against a level model whose answers are known: an
// enemy (or hostage) is hit exactly when the aim direction falls inside its angular window.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "app/vantor-solve/AimSpace.h"
#include "app/vantor-solve/LevelSearch.h"
#include "app/vantor-solve/ShotScript.h"
#include "app/vantor-solve/Solver.h"
#include "platform/core/InputScript.h"

using namespace vk;
using namespace vk::solve;
namespace fs = std::filesystem;

namespace {

struct Window {
    double centre, halfWidth;  // degrees
    bool hostage = false;
};

class WindowLevel : public LevelSimulator {
public:
    // `runs` is borrowed and may be null. Several instances on different threads can share one
    // counter, hence the atomic, and it has to outlive them.
    WindowLevel(std::vector<Window> windows, int gold, std::atomic<int>* runs = nullptr)
        : windows_(std::move(windows)), gold_(gold), runs_(runs) {}

    std::optional<LevelFacts> Probe(std::string&) override {
        LevelFacts f;
        f.level = 7;
        f.goldShots = gold_;
        f.allShots = gold_ + 3;
        // The negated flag adds 1 for an enemy and 0 for a hostage, so hostages stay out of the
        // count.
        for (const auto& w : windows_) f.enemies += !w.hostage;
        // Run measures directions from this same point, with the numbers written into its atan2
        // call. Change both together, or the aims computed from these facts will miss their
        // windows.
        f.aimOrigin = {1.0f, -2.0f};
        f.firstShotTime = 1.005;
        return f;
    }

    // Replays the whole list from a fresh level: the dead flags are local, so nothing carries over
    // from one run to the next and equal lists give equal results. The list must hold at least one
    // shot, because a pending result reads the time of the last one.
    SimResult Run(const std::vector<Shot>& shots) override {
        if (runs_) ++*runs_;
        SimResult r;
        std::vector<bool> dead(windows_.size(), false);
        for (const Shot& s : shots) {
            ++r.shotsFired;
            // Reset for each shot, so the result describes the last shot's nearest miss and not
            // the best of the sequence. It stays infinite if that shot misses no living enemy.
            r.closest = std::numeric_limits<double>::infinity();
            double deg = std::atan2(s.aim.y + 2.0, s.aim.x - 1.0) * 180.0 / std::numbers::pi;
            // atan2 answers in -180 to 180 while windows are given in 0 to 360, so straight down,
            // -90, becomes 270.
            if (deg < 0) deg += 360.0;
            // A shot goes through everything in its direction: one shot can kill several enemies,
            // and touching a hostage loses even if an enemy in the same direction was hit first.
            for (size_t i = 0; i < windows_.size(); ++i) {
                if (dead[i]) continue;
                const double off = std::abs(deg - windows_[i].centre);
                if (off <= windows_[i].halfWidth) {
                    if (windows_[i].hostage) {
                        r.outcome = Outcome::LoseHostage;
                        return r;
                    }
                    dead[i] = true;
                } else if (!windows_[i].hostage) {
                    // The miss as a distance, as if the enemy stood 3 units away: 30 degrees off
                    // gives 3 * sin(30) = 1.5. Past 90 degrees it is held at 3, since the sine
                    // would shrink again and make a shot fired backwards look close.
                    r.closest =
                        std::min(r.closest, 3.0 * std::sin(std::min(off, 90.0) * std::numbers::pi / 180.0));
                }
            }
            // A flat cost per shot, which lets a test work out the expected step total from the
            // number of simulations.
            r.steps += 200;
        }
        r.enemiesAlive = 0;
        for (size_t i = 0; i < windows_.size(); ++i) r.enemiesAlive += !windows_[i].hostage && !dead[i];
        if (r.enemiesAlive == 0) {
            r.outcome = Outcome::Win;
            // With one gold shot, a win in one gives 3 stars and a win in two gives 2.
            r.stars = r.shotsFired <= gold_ ? 3 : 2;
        } else if (r.shotsFired >= gold_ + 3) {
            r.outcome = Outcome::LoseNoAmmo;
        } else {
            r.outcome = Outcome::Pending;
            // The next press is accepted 2 s after the last one, which the two-shot test checks in
            // the answer.
            r.nextShotTime = shots.back().time + 2.0;
        }
        return r;
    }

private:
    std::vector<Window> windows_;
    int gold_;
    std::atomic<int>* runs_;
};

// Runs the full search on a window level. The facts come from a separate instance, and the pool
// gets a factory so that workers need not share a level. The factory captures by reference, which
// holds because the pool is destroyed before this function returns.
LevelSolution Solve(const std::vector<Window>& windows, int gold, int threads, SearchOptions options = {},
                    std::atomic<int>* runs = nullptr) {
    WindowLevel probe(windows, gold);
    std::string error;
    auto facts = probe.Probe(error);
    WorkerPool pool(threads, [&] { return std::make_unique<WindowLevel>(windows, gold, runs); });
    return SearchLevel(*facts, pool, options);
}

// Turns a direction index back into degrees with the default fine step, so it fits only searches
// that leave that step alone. At 20 indices per degree, index 745 is 37.25.
double ShotDegrees(const Shot& s) {
    return s.angleIndex * SearchOptions{}.fineStepDeg;
}

TEST(SolverSearch, FindsANarrowOpeningBetweenCoarseSamples) {
    // 37.17 to 37.29 degrees: no whole degree falls inside, two fine directions do.
    const LevelSolution s = Solve({{37.23, 0.06}}, 1, 2);
    ASSERT_TRUE(s.solved);
    EXPECT_EQ(s.fewestShots, 1);
    EXPECT_TRUE(s.threeStars);
    ASSERT_EQ(s.shots.size(), 1u);
    EXPECT_NEAR(ShotDegrees(s.shots[0]), 37.23, 0.06 + 1e-9);
    EXPECT_DOUBLE_EQ(s.shots[0].time, 1.005) << "the first shot waits for the level to accept it";
    EXPECT_NE(s.shots[0].angleIndex % 20, 0) << "found between the whole degrees";
    // Holds only if every simulation fired a single shot: one two-shot run would add 400 steps and
    // break the equality.
    EXPECT_EQ(s.steps, 200LL * s.simulations);
}

TEST(SolverSearch, AnswerDoesNotDependOnThreads) {
    // The first window contains the whole degree 80. The second, 211.38 to 211.46, contains no
    // whole degree, only the fine directions 211.40 and 211.45, so the comparison covers coarse
    // and refined shots in one answer.
    const std::vector<Window> level{{80.0, 0.3}, {211.42, 0.04}};
    const LevelSolution one = Solve(level, 1, 1);
    for (int threads : {2, 5}) {
        const LevelSolution many = Solve(level, 1, threads);
        ASSERT_EQ(many.solved, one.solved) << threads;
        EXPECT_EQ(many.fewestShots, one.fewestShots) << threads;
        // Workers busy when the win came in may add a few simulations; they never change the answer.
        EXPECT_GE(many.simulations, one.simulations) << threads;
        ASSERT_EQ(many.shots.size(), one.shots.size()) << threads;
        for (size_t i = 0; i < one.shots.size(); ++i) {
            EXPECT_EQ(many.shots[i].angleIndex, one.shots[i].angleIndex) << threads;
            // Compared exactly, without a tolerance: the thread count must not change even the
            // last bit of a time.
            EXPECT_EQ(many.shots[i].time, one.shots[i].time) << threads;
        }
    }
}

TEST(SolverSearch, TwoEnemiesApartNeedTwoShotsAndMissThreeStars) {
    const LevelSolution s = Solve({{30.0, 0.5}, {150.0, 0.5}}, 1, 2);
    ASSERT_TRUE(s.solved);
    EXPECT_EQ(s.fewestShots, 2);
    EXPECT_FALSE(s.threeStars);
    EXPECT_EQ(s.stars, 2);
    ASSERT_EQ(s.shots.size(), 2u);
    EXPECT_DOUBLE_EQ(s.shots[1].time, s.shots[0].time + 2.0) << "the second press waits for the first shot";
    const double a = ShotDegrees(s.shots[0]), b = ShotDegrees(s.shots[1]);
    // Either enemy may be shot first, since the level does not care about the order.
    EXPECT_TRUE((std::abs(a - 30) <= 0.5 && std::abs(b - 150) <= 0.5) ||
                (std::abs(a - 150) <= 0.5 && std::abs(b - 30) <= 0.5))
        << a << " then " << b;
}

TEST(SolverSearch, TwoGoldShotsMakeTwoShotsThreeStars) {
    // Same windows as the test above with one more gold shot, so a difference in stars can only
    // come from the gold count.
    const LevelSolution s = Solve({{30.0, 0.5}, {150.0, 0.5}}, 2, 2);
    ASSERT_TRUE(s.solved);
    EXPECT_EQ(s.fewestShots, 2);
    EXPECT_TRUE(s.threeStars);
}

TEST(SolverSearch, AvoidsTheHostageInFrontOfTheEnemy) {
    // The hostage covers the enemy's window except its upper edge.
    const LevelSolution s = Solve({{45.0, 0.5, true}, {45.2, 0.5}}, 1, 2);
    ASSERT_TRUE(s.solved);
    ASSERT_EQ(s.shots.size(), 1u);
    EXPECT_GT(ShotDegrees(s.shots[0]), 45.5);
    EXPECT_LE(ShotDegrees(s.shots[0]), 45.7 + 1e-9);
}

TEST(SolverSearch, UnreachableEnemyIsReportedUnsolved) {
    SearchOptions coarse;
    // A 5 degree step gives 360 / 5 = 72 coarse directions, which keeps a search that must run to
    // its end short. Three stages of 72 make the 216 that the last check has to exceed.
    coarse.coarseStepDeg = 5.0;
    coarse.fineHalfWidthDeg = 0.1;
    // Hidden: its window is empty, so no direction ever kills it.
    const LevelSolution s = Solve({{10.0, -1.0}}, 1, 2, coarse);
    EXPECT_FALSE(s.solved);
    EXPECT_FALSE(s.budgetExhausted);
    EXPECT_TRUE(s.shots.empty());
    EXPECT_GT(s.simulations, 72 * 3) << "one, two and three shots were all tried";
}

TEST(SolverSearch, ExhaustedBudgetStopsBetweenStagesAndSaysSo) {
    SearchOptions tiny;
    // Spent before the first batch can start, so the run counter below must stay at zero.
    tiny.budgetSeconds = 1e-9;
    std::atomic<int> runs{0};
    const LevelSolution s = Solve({{37.23, 0.06}}, 1, 2, tiny, &runs);
    EXPECT_FALSE(s.solved);
    EXPECT_TRUE(s.budgetExhausted);
    EXPECT_EQ(runs.load(), 0);
}

// A thrower's level: the throw wins when its drag vector lands within `tolerance` of `target`;
// a throw's closest approach grows with how far its drag is from it.
class DragLevel : public LevelSimulator {
public:
    DragLevel(Vector2 target, float tolerance, std::atomic<int>* runs = nullptr)
        : target_(target), tolerance_(tolerance), runs_(runs) {}

    std::optional<LevelFacts> Probe(std::string&) override {
        LevelFacts f;
        f.level = 9;
        f.goldShots = 1;
        f.allShots = 4;
        f.enemies = 1;
        f.firstShotTime = 1.005;
        ThrowFacts t;
        // A left and low starting point, with the press somewhere else on purpose: a search that
        // confused the throw's origin with the press position would produce the wrong drags.
        t.origin = {-3.0f, -5.0f};
        t.speedPerDrag = 1.5f;
        t.press = {0.5f, 0.25f};
        f.thrower = t;
        f.aimOrigin = t.origin;
        f.targets = {{3.0f, -5.0f}};  // the arcs aimed here are not the answer: a wall is in the way
        return f;
    }

    // The level is won if any throw in the list has a drag within the tolerance, even when a later
    // one misses. Each shot must carry a press position, and the list must not be empty.
    SimResult Run(const std::vector<Shot>& shots) override {
        if (runs_) ++*runs_;
        SimResult r;
        r.shotsFired = static_cast<int>(shots.size());
        r.steps = 150 * r.shotsFired;
        r.enemiesAlive = 1;
        for (const Shot& s : shots) {
            // As the game reads it: the finger's travel from the press, doubled, capped at 8.
            Vector2 drag = (s.aim - *s.press) * 2.0f;
            // Shortens the drag but keeps its direction: a finger travel of 5 reads as 10 and
            // becomes 8.
            if (drag.Magnitude() > 8.0f) drag = drag.Normalized() * 8.0f;
            const float off = (drag - target_).Magnitude();
            // Measured in drag space, not as a distance in the world, and overwritten by each
            // throw so that the last one counts.
            r.closest = off;
            if (off <= tolerance_) r.enemiesAlive = 0;
        }
        if (r.enemiesAlive == 0) {
            r.outcome = Outcome::Win;
            r.stars = r.shotsFired <= 1 ? 3 : 2;
        } else {
            r.outcome = r.shotsFired >= 4 ? Outcome::LoseNoAmmo : Outcome::Pending;
            r.nextShotTime = shots.back().time + 3.0;
            // Lists the surviving enemy again, so a follow-up throw has something to aim its arcs
            // at.
            r.targets = {{3.0f, -5.0f}};
        }
        return r;
    }

private:
    Vector2 target_;
    float tolerance_;
    std::atomic<int>* runs_;
};

// The throwing counterpart of Solve, with default options. `runs` counts the pool's simulations
// and not the probe made here.
LevelSolution SolveThrow(Vector2 target, float tolerance, int threads, std::atomic<int>* runs = nullptr) {
    DragLevel probe(target, tolerance);
    std::string error;
    auto facts = probe.Probe(error);
    WorkerPool pool(threads, [&] { return std::make_unique<DragLevel>(target, tolerance, runs); });
    return SearchLevel(*facts, pool, SearchOptions{}, {});
}

TEST(SolverSearch, FindsAThrowBetweenCoarseDragsTheSameOnAnyThreads) {
    // 3.12 long at 61.2 degrees: on no coarse point (5 degrees, 0.5 long), only near fine ones.
    const double rad = 61.2 * std::numbers::pi / 180.0;
    // The nearest coarse drag, 3.0 long at 60 degrees, is about 0.14 away and misses the 0.06
    // tolerance. The fine drag 3.1 long at 61 degrees is about 0.02 away and wins.
    const Vector2 target{static_cast<float>(3.12 * std::cos(rad)), static_cast<float>(3.12 * std::sin(rad))};
    std::atomic<int> runs{0};
    const LevelSolution one = SolveThrow(target, 0.06f, 1, &runs);
    ASSERT_TRUE(one.solved);
    EXPECT_TRUE(one.threeStars);
    ASSERT_EQ(one.shots.size(), 1u);
    const Shot& s = one.shots[0];
    ASSERT_TRUE(s.drag && s.press);
    EXPECT_FLOAT_EQ(s.press->x, 0.5f) << "the throw presses where the level said";
    // The extra 1e-4 absorbs float rounding between the stored drag and the one the level works
    // out from aim and press.
    EXPECT_NEAR((*s.drag - target).Magnitude(), 0.0f, 0.06f + 1e-4f);
    // With one thread, the solver's own count has to match the runs the level saw.
    EXPECT_EQ(runs.load(), one.simulations);
    EXPECT_GT(one.simulations, 100) << "the coarse grid alone cannot find it";
    for (int threads : {2, 5}) {
        const LevelSolution many = SolveThrow(target, 0.06f, threads);
        ASSERT_TRUE(many.solved) << threads;
        ASSERT_EQ(many.shots.size(), 1u) << threads;
        EXPECT_EQ(AimSpace::AimOf(many.shots[0]), AimSpace::AimOf(s)) << threads;
        // Exact equality again, this time on the final coordinates, since those are what gets
        // replayed.
        EXPECT_EQ(many.shots[0].aim.x, s.aim.x) << threads;
        EXPECT_EQ(many.shots[0].aim.y, s.aim.y) << threads;
    }
}

// A batch ends at its first win in job order: later jobs are left alone, and what comes back is
// the same on any number of threads.
TEST(SolverWorkerPool, StopsAtTheFirstWinInJobOrder) {
    // Jobs are 10 degrees apart from 0 to 350, so only the one at index 10 falls inside 99.5 to
    // 100.5. Eleven results are therefore expected out of 36 jobs.
    const std::vector<Window> level{{100.0, 0.5}};
    std::vector<std::vector<Shot>> jobs;
    for (int deg = 0; deg < 360; deg += 10) {
        Shot shot;
        shot.time = 1.005;
        shot.angleIndex = deg * 20;
        // A point 3 units from the level's aim origin (1, -2), so that Run recovers exactly this
        // direction up to float rounding.
        shot.aim = {1.0f + 3.0f * static_cast<float>(std::cos(deg * std::numbers::pi / 180.0)),
                    -2.0f + 3.0f * static_cast<float>(std::sin(deg * std::numbers::pi / 180.0))};
        jobs.push_back({shot});
    }
    for (int threads : {1, 3}) {
        std::atomic<int> runs{0};
        WorkerPool pool(threads, [&] { return std::make_unique<WindowLevel>(level, 1, &runs); });
        const auto results = pool.Run(jobs, {}, [](const SimResult& r) { return r.outcome == Outcome::Win; });
        ASSERT_EQ(results.size(), 11u) << threads << ": up to the job at 100 degrees";
        EXPECT_EQ(results.back().outcome, Outcome::Win) << threads;
        // Stops one short of the end because the last result is the win. Writing i + 1 keeps the
        // unsigned comparison from wrapping on an empty list.
        for (size_t i = 0; i + 1 < results.size(); ++i)
            EXPECT_NE(results[i].outcome, Outcome::Win) << threads;
        // The run count is exact only here: with more workers, later jobs may already be running
        // when the win arrives. The pool's own count must include those as well.
        if (threads == 1) {
            EXPECT_EQ(runs.load(), 11) << "nothing after the win is started";
        }
        EXPECT_EQ(pool.simulations(), runs.load()) << threads;
    }
}

// Several levels over several threads: each level is searched on a thread of its own, and the
// report keeps the order it was asked in with the answers one thread finds.
TEST(SolverLevels, LevelsSharedOverThreadsGiveTheSameAnswersInTheOrderAsked) {
    // Four different kinds of search: an opening between whole degrees, a two-shot level, a
    // hostage in the way and an easy wide window. Levels that take unequal work may finish out of
    // order, which is what the report's order is tested against.
    const std::vector<std::vector<Window>> windows{
        {{37.23, 0.06}}, {{30.0, 0.5}, {150.0, 0.5}}, {{45.0, 0.5, true}, {45.2, 0.5}}, {{300.0, 2.0}}};
    std::vector<LevelRef> levels;
    for (int i = 0; i < static_cast<int>(windows.size()); ++i) levels.push_back({GameMode::Rocket, i + 1});
    auto factory = [&](const LevelRef& l) {
        // Level numbers start at 1 and the list at 0, so level 2 plays windows[1].
        return std::make_unique<WindowLevel>(windows[static_cast<size_t>(l.level - 1)], 1);
    };
    const SolverReport one = SolveLevels(levels, 1, SearchOptions{}, factory);
    // Atomic so that progress may be reported from more than one thread.
    std::atomic<int> events{0};
    const SolverReport many =
        SolveLevels(levels, 3, SearchOptions{}, factory, [&](const SolverProgressEvent& e) {
            ++events;
            EXPECT_LE(e.levelsDone, levels.size());
        });
    EXPECT_GT(events.load(), 0);
    ASSERT_EQ(many.levels.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(many.levels[i].mode, GameMode::Rocket) << i;
        ASSERT_TRUE(many.levels[i].solved) << i;
        ASSERT_EQ(many.levels[i].shots.size(), one.levels[i].shots.size()) << i;
        for (size_t k = 0; k < one.levels[i].shots.size(); ++k)
            EXPECT_EQ(many.levels[i].shots[k].angleIndex, one.levels[i].shots[k].angleIndex) << i;
    }
    EXPECT_EQ(many.levels[1].fewestShots, 2) << "the two-enemy level is the second";
    EXPECT_NE(SolverTable(many, false).find("rocket"), std::string::npos);
}

// Builds a finished solution by hand, so the reports can be tested without a search. An unsolved
// one gets no shots and no stars whatever the other arguments say. Shots are 2 s apart from 1.005,
// and their direction index grows by 20, one whole degree.
LevelSolution Made(int level, bool solved, int shots, bool three) {
    LevelSolution s;
    s.level = level;
    s.solved = solved;
    s.fewestShots = solved ? shots : 0;
    s.stars = solved ? (three ? 3 : 2) : 0;
    s.threeStars = three;
    s.goldShots = 1;
    if (solved)
        for (int i = 0; i < shots; ++i)
            s.shots.push_back({1.005 + 2.0 * i, {2.5f, -1.25f}, std::nullopt, 20 * i, std::nullopt, -1});
    return s;
}

// The second and third cases are both two-star wins; only the requirement turns one into a
// failure. Exit status, table and JSON must agree on each case, so a change to one rule has to
// reach the three outputs.
TEST(SolverReport, ExitStatusAndVerdictFollowTheRequirement) {
    struct Case {
        LevelSolution level;
        bool requireThree;
        int status;
        const char* verdict;
    } cases[] = {
        {Made(1, true, 1, true), true, 0, "solved"},
        {Made(2, true, 2, false), false, 0, "solved"},
        {Made(3, true, 2, false), true, 1, "NO 3 STARS"},
        {Made(4, false, 0, false), false, 1, "UNSOLVED"},
    };
    for (const auto& c : cases) {
        SolverReport r;
        r.levels = {c.level};
        EXPECT_EQ(SolverExitStatus(r, c.requireThree), c.status) << c.level.level;
        EXPECT_NE(SolverTable(r, c.requireThree).find(c.verdict), std::string::npos) << c.level.level;
        const auto j = nlohmann::json::parse(SolverJson(r, c.requireThree));
        EXPECT_EQ(j["ok"].get<bool>(), c.status == 0) << c.level.level;
        EXPECT_EQ(j["levels"][0]["result"].get<std::string>(), c.verdict) << c.level.level;
    }
    SolverReport both;
    both.levels = {Made(1, true, 1, true), Made(4, false, 0, false)};
    EXPECT_EQ(SolverExitStatus(both, false), 1) << "one unsolved level fails the run";
}

TEST(SolverReport, JsonCarriesTheWinningShots) {
    SolverReport r;
    r.threads = 2;
    r.levels = {Made(5, true, 2, false)};
    r.levels[0].steps = 1234;
    const auto j = nlohmann::json::parse(SolverJson(r, false));
    EXPECT_EQ(j["levels"][0]["mode"], "Standard");
    EXPECT_EQ(j["threads"], 2);
    const auto& l = j["levels"][0];
    EXPECT_EQ(l["level"], 5);
    EXPECT_EQ(l["fewestShots"], 2);
    EXPECT_EQ(l["threeStars"], false);
    EXPECT_EQ(l["steps"], 1234);
    ASSERT_EQ(l["shots"].size(), 2u);
    // The second shot: 1.005 + 2.0 = 3.005 s, and direction index 20 comes out as 1 degree.
    EXPECT_DOUBLE_EQ(l["shots"][1]["time"].get<double>(), 3.005);
    EXPECT_FLOAT_EQ(l["shots"][1]["aim"][0].get<float>(), 2.5f);
    EXPECT_DOUBLE_EQ(l["shots"][1]["angleDegrees"].get<double>(), 1.0);
}

TEST(SolverScripts, ScriptsReplayTheShotsAndStaleOnesGo) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("vk-solver-scripts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The folder name can repeat between runs, so leftovers of a run that stopped at a failed
    // assertion are cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(dir / "Level4.txt") << "0.5 down-world 0 0\n"; }  // left from an earlier run

    SolverReport r;
    // Level 3 should get a script, while level 4 is unsolved and should lose the old one planted
    // above.
    r.levels = {Made(3, true, 2, false), Made(4, false, 0, false)};
    std::string error;
    ASSERT_TRUE(EmitScripts(r, dir.string(), error)) << error;
    EXPECT_FALSE(fs::exists(dir / "Level4.txt")) << "an unsolved level keeps no script";

    std::ifstream in(dir / "Level3.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("--level 3"), std::string::npos);
    auto script = InputScript::Parse(text.str(), "Level3.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& events = script->events();
    // Two shots make four events, a press and a release for each, so the second shot sits at
    // indices 2 and 3.
    ASSERT_EQ(events.size(), 4u);
    const Shot& second = r.levels[0].shots[1];
    EXPECT_EQ(events[2].kind, InputScriptEvent::Kind::Down);
    EXPECT_EQ(events[3].kind, InputScriptEvent::Kind::Up);
    EXPECT_TRUE(events[2].world && events[3].world);
    EXPECT_NEAR(events[2].time, second.time, 1e-9);
    // The release follows its press by a fixed delay, and the release point is the shot's aim.
    EXPECT_NEAR(events[3].time, second.time + kReleaseDelay, 1e-9);
    EXPECT_FLOAT_EQ(events[3].point.x, second.aim.x);
    EXPECT_FLOAT_EQ(events[3].point.y, second.aim.y);
    fs::remove_all(dir);
}

TEST(SolverScripts, PressesKeepClearOfFrameEdges) {
    // Press and release each land a quarter frame or more from the frame boundaries.
    for (double t : {0.0, 0.004, 0.005, 0.006, 1.0, 1.019, 2.3337}) {
        const double aligned = AlignShotTime(t);
        // The aligned time may move later by less than one frame but not earlier, as the level
        // would not accept the shot yet.
        EXPECT_GE(aligned, t - 1e-12) << t;
        EXPECT_LT(aligned - t, 0.02) << t;
        for (double edge : {aligned, aligned + kReleaseDelay}) {
            const double phase = std::fmod(edge, 0.02);
            // Distance to the nearer frame boundary. A quarter frame is 0.005, and the limit of
            // 0.004 leaves room for rounding in fmod.
            EXPECT_GT(std::min(phase, 0.02 - phase), 0.004) << t;
        }
    }
}

}  // namespace
