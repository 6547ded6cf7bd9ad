// The throw levels played for real: the rocket catalogue and the standard levels whose character
// throws. Each recorded winning run (tests/levels/scripts/LevelRocketN.txt, LevelN.txt) must win with
// three stars on a 9:16, a 3:4 and a 9:19.5 screen and with every press a tenth of a second early or
// late; and random throws must bring every rocket level to an end.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <future>
#include <iomanip>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

#include "levels/LevelDataParser.h"
#include "platform/core/Resources.h"
#include "session/HeadlessLevelRun.h"
#include "tests/session/LevelRunSupport.h"

using namespace vk;
using namespace vk::test;
namespace fs = std::filesystem;

namespace {

// Plays scripts through PlayLevelRun and compares the text each run prints with the result it must
// have. Both tests work alike: levels come from the shipped tables, a script is chosen or written
// for each run, the runs start on their own threads, and the futures are then read in starting
// order. The first test does this level by level, the second starts the runs of all its levels
// before it waits. A temporary script has to outlive the run that reads it, so it is removed only
// after that run's future has been read.
std::string ScriptsFolder() {
    return std::string(VK_TEST_DATA_DIR) + "/../levels/scripts";
}

// The resource roots are shared by the whole process, so they point at the shipped assets only
// while the table is parsed and are put back before the levels are returned.
std::vector<LevelData> Catalogue(const std::string& table) {
    std::vector<std::string> previous = Resources::Roots();
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    std::vector<LevelData> levels = LevelDataParser::ParseLevelData(table);
    Resources::SetRoots(previous);
    return levels;
}

// The process id keeps two test programs running at the same time from overwriting each other's
// files; within one process the caller must pass a different name for each run. The stream is a
// temporary, so the file is flushed and closed before its path is handed out.
std::string TempScript(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path.string();
}

// The same script with every event moved by `seconds`.
std::string Shifted(const std::string& path, double seconds) {
    std::ifstream in(path);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double t = 0.0;
        std::string rest;
        // Blank lines, comments and lines that do not begin with a number are copied as they are.
        // When the extraction succeeds it leaves the stream just behind the time.
        if (line.empty() || line[0] == '#' || !(fields >> t)) {
            out << line << '\n';
            continue;
        }
        // The rest keeps its leading space, so only the time changes: with a shift of 0.1, "3.50
        // down-world 0 0" becomes "3.60 down-world 0 0". Times are written to hundredths of a
        // second.
        std::getline(fields, rest);
        out << std::fixed << std::setprecision(2) << t + seconds << rest << '\n';
    }
    return out.str();
}

// One way to replay a recorded script. The shift is in seconds, negative for earlier, and the
// label appears both in failure messages and in the name of a shifted copy.
struct Variant {
    const char* what;
    const char* window;
    double shift;
};
// Results are matched to these entries by index, so the runs must be started in this order. The
// window sizes give the named shapes: 400 / 866 and 9 / 19.5 are both about 0.462.
constexpr Variant kVariants[] = {{"9:16", "540x960", 0.0},
                                 {"3:4", "600x800", 0.0},
                                 {"9:19.5", "400x866", 0.0},
                                 {"0.1 s early", "540x960", -0.1},
                                 {"0.1 s late", "540x960", 0.1},
                                 {"3:4 and late", "600x800", 0.1},
                                 {"9:19.5 and early", "400x866", -0.1}};

// Holds its own copy of the level data, because the catalogue it was read from lives only as long
// as the loop in ThrowLevels.
struct ThrowLevel {
    GameMode mode;
    LevelData level;
    std::string script;
};

// Searches the template's text for the two prefab paths without parsing it. A file that cannot be
// opened reads as empty text and so counts as having no thrower.
bool HasThrower(const std::string& templatePath) {
    std::ifstream in(std::string(VK_SOURCE_ASSETS_DIR) + "/" + templatePath + ".json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("Prefabs/Player/GrenadeCharacter") != std::string::npos ||
           text.find("Prefabs/Player/MissileCharacter") != std::string::npos;
}

// Rocket levels are taken as they come; a standard level is kept only if its template names a
// thrower. Scripts are found by absoluteLevelId, so standard level 53 uses Level53.txt and rocket
// level 1 uses LevelRocket1.txt.
std::vector<ThrowLevel> ThrowLevels() {
    std::vector<ThrowLevel> out;
    for (const LevelData& l : Catalogue("RocketLevelsData"))
        out.push_back({GameMode::Rocket, l,
                       ScriptsFolder() + "/LevelRocket" + std::to_string(l.absoluteLevelId) + ".txt"});
    for (const LevelData& l : Catalogue("LevelsData"))
        if (HasThrower("Levels/Level" + std::to_string(l.absoluteLevelId)))
            out.push_back({GameMode::Standard, l,
                           ScriptsFolder() + "/Level" + std::to_string(l.absoluteLevelId) + ".txt"});
    return out;
}

TEST(ThrowLevelRuns, EveryThrowLevelIsWonWithThreeStarsOnEveryScreenAndTiming) {
    const std::vector<ThrowLevel> throwLevels = ThrowLevels();
    // Without this floor an empty list would skip the loop and the test would pass having played
    // nothing.
    ASSERT_GE(throwLevels.size(), 20u) << "the rocket catalogue's twenty at least";
    for (const ThrowLevel& t : throwLevels) {
        const LevelData& level = t.level;
        const int id = level.absoluteLevelId;
        const std::string& script = t.script;
        const std::string mode = t.mode == GameMode::Rocket ? "rocket" : "standard";
        ASSERT_TRUE(fs::exists(script)) << script;
        // Counted once from the recording and expected of all the variants, since shifting a
        // script changes its times and not its presses.
        const int shots = ShotsInScript(script);
        EXPECT_GE(shots, 1) << script;
        EXPECT_LE(shots, level.goldBulletCount)
            << "level " << id << ": three stars need no more throws than gold shots";
        std::vector<std::string> scripts;
        std::vector<std::future<LevelRunResult>> runs;
        for (const Variant& v : kVariants) {
            scripts.push_back(v.shift == 0.0
                                  ? script
                                  : TempScript(mode + "-" + std::to_string(id) + "-" + v.what + ".txt",
                                               Shifted(script, v.shift)));
            // The tag is the number of runs started so far, giving v0 to v6 within a level.
            LevelRunRequest r{mode, id, scripts.back(), v.window,
                              std::string("v") + std::to_string(runs.size())};
            // The async policy is needed: with the default one a run could be put off until get()
            // and the variants would play one after another. The request is copied into the task,
            // so it may go out of scope here.
            runs.push_back(std::async(std::launch::async, PlayLevelRun, r));
        }
        for (size_t i = 0; i < runs.size(); ++i) {
            const LevelRunResult run = runs[i].get();
            EXPECT_EQ(run.status, 0) << "level " << id << ", " << kVariants[i].what;
            // The whole output must be the one result line, so extra text fails the test as much
            // as a wrong outcome does.
            EXPECT_EQ(run.output,
                      HeadlessLevelRun::ResultLine(t.mode, id, {LevelResult::Outcome::Win, 3, shots}) + "\n")
                << "level " << id << ", " << kVariants[i].what;
            // An unshifted variant plays the recording itself, which must stay on disk; only the
            // shifted copies have another path.
            if (scripts[i] != script) fs::remove(scripts[i]);
        }
    }
}

TEST(ThrowLevelRuns, RandomThrowsEndEveryRocketLevel) {
    const std::vector<LevelData> levels = Catalogue("RocketLevelsData");
    ASSERT_FALSE(levels.empty());
    std::vector<std::string> scripts;
    std::vector<std::future<LevelRunResult>> runs;
    for (const LevelData& level : levels) {
        // Every shot the level has, thrown anywhere, one every 2.5 s.
        std::mt19937 random(static_cast<unsigned>(level.absoluteLevelId));
        // The angle is in radians, about -29 to 206 degrees, so most throws go upwards and some
        // dip below the horizontal on either side. The generator is seeded with the level's
        // number, so a failing level meets the same throws again when the test is repeated.
        std::uniform_real_distribution<double> angle(-0.5, 3.6), travel(0.5, 4.5);
        std::ostringstream text;
        text << std::fixed << std::setprecision(3);
        for (int shot = 0; shot < level.AllBullets(); ++shot) {
            // Shot 0 is pressed at 3.5 s and shot 1 at 6.0 s, each released 0.1 s later. The angle
            // is drawn before the travel; swapping the two would change the throws of all the
            // levels.
            const double t = 3.5 + 2.5 * shot, a = angle(random), d = travel(random);
            text << t << " down-world 0 0\n"
                 << t + 0.1 << " up-world " << d * std::cos(a) << ' ' << d * std::sin(a) << '\n';
        }
        scripts.push_back(
            TempScript("rocket-random-" + std::to_string(level.absoluteLevelId) + ".txt", text.str()));
        runs.push_back(std::async(
            std::launch::async, PlayLevelRun,
            LevelRunRequest{"rocket", level.absoluteLevelId, scripts.back(), "540x960", "random"}));
    }
    // Levels, scripts and runs have grown together, so one index means the same level in all
    // three.
    for (size_t i = 0; i < runs.size(); ++i) {
        const LevelRunResult run = runs[i].get();
        const std::string prefix =
            "level-result mode=Rocket level=" + std::to_string(levels[i].absoluteLevelId) + " outcome=";
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test. The outcome word is left open: a loss is as good as a win here.
        EXPECT_EQ(run.output.rfind(prefix, 0), 0u)
            << "level " << levels[i].absoluteLevelId << ": " << run.output;
        EXPECT_EQ(run.status, 0);
        fs::remove(scripts[i]);
    }
}

}  // namespace
