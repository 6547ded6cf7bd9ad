// The solver's playthroughs in the game's own runtime, on fixture levels of its own: what a
// level tells the planner, how each end of play is read, that a replay is exact, and that an
// emitted script wins the same way in the real game executable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/vantor-solve/GameLevelSimulator.h"
#include "app/vantor-solve/LevelSearch.h"
#include "app/vantor-solve/ShotScript.h"
#include "app/vantor-solve/Solver.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "tests/support/ProgramRun.h"

using namespace vk;
using namespace vk::solve;
namespace fs = std::filesystem;

namespace {

// Drives the simulator and the search built on it. A probe gives a level's facts, the facts turn a
// time and an angle into a Shot, and Run plays a whole list of shots from the start and tells how
// play stands and when the next press can come. Roots, data folder, screen size and log echo are
// shared by the process, so the fixture saves or resets them around each test. The last test does
// without the fixture: it solves shipped levels, writes their scripts and lets the game executable
// play them.
class SolverPlaythrough : public ::testing::Test {
protected:
    void SetUp() override {
        // These have to be read before PrepareSolverProcess replaces them.
        roots_ = Resources::Roots();
        dataFolder_ = DataFolder::Path();
        width_ = Screen::width();
        height_ = Screen::height();
        // The solver's fixture levels are in a sibling of the test data folder. They are named
        // ahead of the shipped assets, which have a level 1 as well.
        const std::string fixtures = (fs::path(VK_TEST_DATA_DIR).parent_path() / "solver" / "data").string();
        PrepareSolverProcess({fixtures, VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR}, 540, 960);
        Log::SetEcho(false);
    }
    void TearDown() override {
        Resources::SetRoots(roots_);
        DataFolder::SetPath(dataFolder_);
        Screen::SetSize(width_, height_);
        Log::SetEcho(true);
    }

    static GameLevelSimulator Simulator(int level) {
        GameSimConfig c;
        c.level = level;
        return GameLevelSimulator(c);
    }
    // A failed probe is recorded with its message and gives default facts, so the test does not
    // read an empty optional.
    static LevelFacts Probe(GameLevelSimulator& sim) {
        std::string error;
        auto facts = sim.Probe(error);
        EXPECT_TRUE(facts) << error;
        return facts.value_or(LevelFacts{});
    }
    // Angles are whole steps of 0.05 degrees: 30 degrees is index 600 and 90 is 1800. Rounding
    // matters, because the division may fall just under the whole number and a bare cast would
    // then lose a step. AimPoint must be given the same step size.
    static Shot At(const LevelFacts& f, double time, double degrees) {
        Shot s;
        s.time = time;
        s.angleIndex = static_cast<int>(std::lround(degrees / 0.05));
        s.aim = AimPoint(f, s.angleIndex, 0.05);
        return s;
    }
    // A quick search (coarse 5 degrees) with the real simulator of a fixture level.
    static LevelSolution QuickSearch(int level, const LevelFacts& facts) {
        // The fine half width is half the coarse step, so the fine ranges of neighbouring coarse
        // angles meet without a gap: 10 degrees covers 7.5 to 12.5 and 15 goes on from there.
        SearchOptions o;
        o.coarseStepDeg = 5.0;
        o.fineHalfWidthDeg = 2.5;
        o.fineStepDeg = 0.25;
        o.fineSeeds = 3;
        o.maxShots = 1;
        // The pool is given a way to make simulators, not the caller's own one, so the caller can
        // replay the answer on a simulator the search has not used.
        WorkerPool pool(2, [level] { return std::make_unique<GameLevelSimulator>(Simulator(level)); });
        return SearchLevel(facts, pool, o);
    }

private:
    std::vector<std::string> roots_;
    std::string dataFolder_;
    int width_ = 0, height_ = 0;
};

TEST_F(SolverPlaythrough, ProbeTellsThePlannerAboutTheLevel) {
    auto sim = Simulator(1);
    const LevelFacts f = Probe(sim);
    EXPECT_EQ(f.level, 1);
    EXPECT_EQ(f.enemies, 1);
    EXPECT_EQ(f.goldShots, 1);
    EXPECT_EQ(f.allShots, 4);
    EXPECT_NEAR(f.aimOrigin.x, -3.6f, 1.0f) << "the arm's pivot is on the gunner";
    EXPECT_NEAR(f.aimOrigin.y, -6.0f, 2.0f);
    // The information panel keeps input off for a while; the first press comes after it.
    EXPECT_GT(f.firstShotTime, 0.5);
    // The time is already on the grid used for presses, so aligning it again must not move it.
    EXPECT_DOUBLE_EQ(f.firstShotTime, AlignShotTime(f.firstShotTime));
    EXPECT_GT(f.steps, 0);
}

TEST_F(SolverPlaythrough, EachEndOfPlayIsReadFromTheGame) {
    // Level 1 has four shots, one of them gold. A hit with the first shot gives three stars and a
    // hit with the second gives two; one miss leaves play open, and four use up the ammunition.
    struct Case {
        const char* what;
        int level;
        std::vector<double> degrees;  // one shot each, every press as early as the level allows
        Outcome outcome;
        int stars;
        int enemiesAlive;
    } cases[] = {
        {"straight at the enemy", 1, {0.0}, Outcome::Win, 3, 0},
        {"at the ceiling", 1, {90.0}, Outcome::Pending, 0, 1},
        {"a miss, then the enemy", 1, {90.0, 0.0}, Outcome::Win, 2, 0},
        {"four misses", 1, {90.0, 90.0, 90.0, 90.0}, Outcome::LoseNoAmmo, 0, 1},
        {"through the hostage", 2, {0.0}, Outcome::LoseHostage, 0, 1},
    };
    for (const auto& c : cases) {
        auto sim = Simulator(c.level);
        const LevelFacts f = Probe(sim);
        std::vector<Shot> shots;
        SimResult r;
        // There is no result before the first shot, so the probe's time stands in for one. The
        // default outcome is Pending, which lets the first pass through the check in the loop.
        r.nextShotTime = f.firstShotTime;
        for (double deg : c.degrees) {
            // Another shot makes sense only while play is open, so a level that ends too early
            // fails here instead of at the final comparison.
            ASSERT_EQ(r.outcome, Outcome::Pending) << c.what;
            shots.push_back(At(f, r.nextShotTime, deg));
            // The whole list is played again each time: the four misses take four runs, of one,
            // two, three and four shots.
            r = sim.Run(shots);
            EXPECT_EQ(r.shotsFired, static_cast<int>(shots.size())) << c.what;
        }
        EXPECT_EQ(r.outcome, c.outcome) << c.what << ": " << OutcomeName(r.outcome);
        EXPECT_EQ(r.stars, c.stars) << c.what;
        EXPECT_EQ(r.enemiesAlive, c.enemiesAlive) << c.what;
        EXPECT_GT(r.steps, 0) << c.what;
        // A next press time is checked only while play is open, and it must lie after the last
        // shot's release, which follows its press by kReleaseDelay.
        if (r.outcome == Outcome::Pending) {
            EXPECT_GT(r.nextShotTime, shots.back().time + kReleaseDelay) << c.what;
        }
    }
}

TEST_F(SolverPlaythrough, PressBeforeTheLevelAcceptsInputIsRejected) {
    auto sim = Simulator(1);
    const LevelFacts f = Probe(sim);
    // Time 0 is before the first press the level accepts. The run must report this and fire
    // nothing, not move the press to a later time.
    const SimResult r = sim.Run({At(f, AlignShotTime(0.0), 0.0)});
    EXPECT_EQ(r.outcome, Outcome::Rejected);
    EXPECT_EQ(r.shotsFired, 0);
}

TEST_F(SolverPlaythrough, ReplaysAreExactOnAnyThread) {
    auto sim = Simulator(3);
    const LevelFacts f = Probe(sim);
    // A miss that bounces about, then a second shot from where the first left the level.
    std::vector<Shot> shots{At(f, f.firstShotTime, 30.0)};
    const SimResult first = sim.Run(shots);
    // The second shot takes its time from this result, which is of use only if the first shot left
    // the level open.
    ASSERT_EQ(first.outcome, Outcome::Pending);
    shots.push_back(At(f, first.nextShotTime, 45.0));
    const SimResult here = sim.Run(shots);
    SimResult there;
    // The second simulator is created on the thread that uses it, and the join makes its result
    // ready to read.
    std::thread([&] {
        auto other = Simulator(3);
        there = other.Run(shots);
    }).join();
    SimResult again = sim.Run(shots);
    for (const SimResult* r : {&again, &there}) {
        EXPECT_EQ(r->outcome, here.outcome);
        EXPECT_EQ(r->stars, here.stars);
        EXPECT_EQ(r->steps, here.steps);
        EXPECT_EQ(r->enemiesAlive, here.enemiesAlive);
        // Compared without a tolerance, so even a tiny drift between two replays fails.
        EXPECT_EQ(r->closest, here.closest);
        EXPECT_EQ(r->nextShotTime, here.nextShotTime);
    }
}

TEST_F(SolverPlaythrough, SearchFindsTheShotPastTheHostage) {
    auto sim = Simulator(2);
    const LevelFacts f = Probe(sim);
    // In this level a shot at 0 degrees ends in LoseHostage, so the search has to find another
    // angle. Its answer is then replayed on the probe's simulator.
    const LevelSolution s = QuickSearch(2, f);
    ASSERT_TRUE(s.solved);
    EXPECT_TRUE(s.threeStars);
    ASSERT_EQ(s.shots.size(), 1u);
    const SimResult again = sim.Run(s.shots);
    EXPECT_EQ(again.outcome, Outcome::Win);
    EXPECT_EQ(again.stars, 3);
}

TEST_F(SolverPlaythrough, AThrowLevelIsWonByADragOverTheWall) {
    auto sim = Simulator(4);
    const LevelFacts f = Probe(sim);
    // Must stop the test when it fails, since the thrower's values are read through the optional
    // just below.
    ASSERT_TRUE(f.thrower) << "the thrower is found and measured";
    EXPECT_GT(f.thrower->speedPerDrag, 0.0f);
    EXPECT_LT(f.thrower->gravity, 0.0f);
    EXPECT_FLOAT_EQ(f.thrower->inputSize, 8.0f);
    ASSERT_EQ(f.targets.size(), 1u);
    EXPECT_NEAR(f.targets[0].x, 3.0f, 0.5f) << "the enemy's hit area";

    // Goes through SolveLevels with the default options instead of QuickSearch. The factory uses
    // only the level number, which is enough because the single level asked for is a standard one.
    const SolverReport report = SolveLevels(
        {{GameMode::Standard, 4}}, 2, SearchOptions{},
        [](const LevelRef& l) { return std::make_unique<GameLevelSimulator>(Simulator(l.level)); });
    ASSERT_EQ(report.levels.size(), 1u);
    const LevelSolution& s = report.levels[0];
    ASSERT_TRUE(s.solved) << s.error;
    EXPECT_TRUE(s.threeStars);
    ASSERT_EQ(s.shots.size(), 1u);
    const Shot& throwShot = s.shots[0];
    // A throw needs both its press point and its drag, while the shots made by At set neither. The
    // drag is read right after this, so a missing one has to stop the test.
    ASSERT_TRUE(throwShot.drag && throwShot.press);
    EXPECT_GT(throwShot.drag->y, 0.0f) << "over the wall, not into it";
    // The drag may not be longer than the thrower's inputSize of 8; the small allowance is for
    // float rounding.
    EXPECT_LE(std::hypot(throwShot.drag->x, throwShot.drag->y), 8.0f + 1e-4f);
    EXPECT_NE(SolverTable(report, true).find("drag ("), std::string::npos);

    // The answer is what a replay of the very same shot gives.
    const SimResult again = sim.Run(s.shots);
    EXPECT_EQ(again.outcome, Outcome::Win);
    EXPECT_EQ(again.stars, 3);
}

// The real game executable plays the script the solver writes for a shipped level: a bullet level,
// a grenade level and a missile level.
TEST(SolverReplay, EmittedScriptWinsInTheGame) {
    // There is no fixture here, so the roots and the data folder are saved by hand.
    const auto roots = Resources::Roots();
    const std::string dataFolder = DataFolder::Path();
    PrepareSolverProcess({VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR}, 540, 960);
    SearchOptions o;
    o.coarseStepDeg = 5.0;
    o.fineStepDeg = 0.25;
    o.fineHalfWidthDeg = 2.5;
    o.fineSeeds = 3;
    o.maxShots = 1;
    const std::vector<LevelRef> levels{
        {GameMode::Standard, 1}, {GameMode::Standard, 53}, {GameMode::Rocket, 1}};
    // The mode has to be passed along with the number, because standard level 1 and rocket level 1
    // are both in the list.
    const SolverReport report = SolveLevels(levels, 2, o, [](const LevelRef& l) {
        GameSimConfig c;
        c.mode = l.mode;
        c.level = l.level;
        return std::make_unique<GameLevelSimulator>(c);
    });
    // Put back before the first assertion, so that a failing one cannot leave the solver's roots
    // and data folder in place for later tests.
    Resources::SetRoots(roots);
    DataFolder::SetPath(dataFolder);

    const fs::path dir = fs::temp_directory_path() / ("vk-solver-replay-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run is cleared before the scripts are
    // written.
    fs::remove_all(dir);
    std::string error;
    ASSERT_TRUE(EmitScripts(report, dir.string(), error)) << error;
    for (const LevelSolution& s : report.levels) {
        const std::string mode = s.mode == GameMode::Rocket ? "rocket" : "standard";
        SCOPED_TRACE(mode + " " + std::to_string(s.level));
        ASSERT_TRUE(s.solved);
        ASSERT_TRUE(s.threeStars);
        // The paths are quoted so that spaces in them survive the shell. Error output is dropped,
        // which leaves the game's standard output for the check.
        const std::string command = std::string("'") + VK_VANTOR_EXE + "' --headless --mode " + mode +
                                    " --level " + std::to_string(s.level) +
                                    " --exit-on-end --seconds 60 --script '" +
                                    (dir / ScriptFileName(s.mode, s.level)).string() + "' --data-dir '" +
                                    (dir / ("data-" + mode)).string() + "' 2>/dev/null";
        const test::ProgramRun run = test::RunProgram(command);
        EXPECT_EQ(run.status, 0);
        // The result line may have other output around it, so it is searched for and not compared
        // whole. One shot is expected because the search was limited to one.
        EXPECT_NE(run.out.find("level-result mode=" + std::string(GameModeName(s.mode)) +
                               " level=" + std::to_string(s.level) + " outcome=win stars=3 shots=1"),
                  std::string::npos)
            << run.out;
    }
    fs::remove_all(dir);
}

}  // namespace
