// Every catalogued level played for real: the game executable opens each level straight from the
// command line and replays a recorded winning run (tests/levels/scripts/LevelN.txt). A level whose layout, or
// the gameplay under it, changes so that its run no longer wins with three stars fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "levels/LevelDataParser.h"
#include "platform/core/Resources.h"
#include "session/HeadlessLevelRun.h"
#include "tests/session/LevelRunSupport.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

std::string ScriptsFolder() {
    return std::string(VK_TEST_DATA_DIR) + "/../levels/scripts";
}

using LevelRun = test::LevelRunResult;

// Runs the game headless on one standard level in a data folder of its own.
LevelRun PlayLevel(int level, const std::string& script, const std::string& tag) {
    test::LevelRunRequest r;
    r.level = level;
    r.script = script;
    r.tag = tag;
    return test::PlayLevelRun(r);
}

std::string WriteScript(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path.string();
}

// The standard catalogue as shipped.
std::vector<LevelData> ShippedLevels() {
    std::vector<std::string> previous = Resources::Roots();
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    std::vector<LevelData> levels = LevelDataParser::ParseLevelData("LevelsData");
    Resources::SetRoots(previous);
    return levels;
}

TEST(LevelRuns, EveryCataloguedLevelIsWonWithThreeStarsByItsRecordedRun) {
    const std::vector<LevelData> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 20u);

    std::vector<std::future<LevelRun>> runs;
    for (const LevelData& level : levels) {
        const std::string script =
            ScriptsFolder() + "/Level" + std::to_string(level.absoluteLevelId) + ".txt";
        ASSERT_TRUE(fs::exists(script)) << script;
        runs.push_back(std::async(std::launch::async, PlayLevel, level.absoluteLevelId, script, "win"));
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelData& level = levels[i];
        const std::string script =
            ScriptsFolder() + "/Level" + std::to_string(level.absoluteLevelId) + ".txt";
        const int shots = test::ShotsInScript(script);
        EXPECT_GE(shots, 1) << script;
        EXPECT_LE(shots, level.goldBulletCount)
            << "level " << level.absoluteLevelId << ": three stars need no more shots than the gold ones";
        const LevelRun run = runs[i].get();
        EXPECT_EQ(run.status, 0) << "level " << level.absoluteLevelId;
        EXPECT_EQ(run.output, HeadlessLevelRun::ResultLine(GameMode::Standard, level.absoluteLevelId,
                                                           {LevelResult::Outcome::Win, 3, shots}) +
                                  "\n")
            << "level " << level.absoluteLevelId;
    }
}

// A player plays level after level in one run, and the recorded runs (and the solver that found
// them) take a level to play the same whatever came before it in the process: each level played
// on from others gives the result it gives on its own.
TEST(LevelRuns, ALevelPlayedOnFromOthersInOneRunEndsAsItDoesOnItsOwn) {
    struct Chain {
        int first, last;
    };
    const Chain chains[] = {{11, 12}, {12, 15}, {45, 50}};
    std::vector<std::future<LevelRun>> chained;
    for (const Chain& c : chains) {
        test::LevelRunRequest r;
        r.level = c.first;
        r.throughLevel = c.last;
        r.scriptDir = ScriptsFolder();
        r.tag = "chain" + std::to_string(c.first);
        chained.push_back(std::async(std::launch::async, test::PlayLevelRun, r));
    }
    std::map<int, std::future<LevelRun>> alone;
    for (const Chain& c : chains)
        for (int level = c.first; level <= c.last; ++level)
            if (!alone.count(level))
                alone.emplace(
                    level, std::async(std::launch::async, PlayLevel, level,
                                      ScriptsFolder() + "/Level" + std::to_string(level) + ".txt", "alone"));
    std::map<int, std::string> aloneLines;
    for (auto& [level, run] : alone) aloneLines[level] = run.get().output;
    for (size_t i = 0; i < std::size(chains); ++i) {
        const Chain& c = chains[i];
        std::string expected;
        for (int level = c.first; level <= c.last; ++level) expected += aloneLines[level];
        EXPECT_EQ(chained[i].get().output, expected) << "levels " << c.first << " to " << c.last;
    }
}

// The same run shifted in time: every event `delta` seconds later (earlier when negative).
std::string ShiftedScript(const std::string& path, double delta, const std::string& name) {
    std::ifstream in(path);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double t = 0.0;
        std::string rest;
        if (line.empty() || line[0] == '#' || !(fields >> t)) continue;
        std::getline(fields, rest);
        out << t + delta << rest << "\n";
    }
    return WriteScript(name, out.str());
}

// A winning run must not hang on a hair: a player's finger is a little early or late, and phones
// are squarer or taller than the 9:16 window the runs were found on.
TEST(LevelRuns, RecordedRunsStillWinATenthEarlierOrLaterAndOnTabletAndTallPhoneScreens) {
    struct Variant {
        const char* name;
        double delta;
        const char* window;
    };
    const Variant variants[] = {{"early", -0.1, "540x960"},
                                {"late", 0.1, "540x960"},
                                {"tablet", 0.0, "768x1024"},
                                {"tall", 0.0, "540x1170"}};
    for (const LevelData& level : ShippedLevels()) {
        const int id = level.absoluteLevelId;
        const std::string script = ScriptsFolder() + "/Level" + std::to_string(id) + ".txt";
        const int shots = test::ShotsInScript(script);
        std::vector<std::future<LevelRun>> runs;
        std::vector<std::string> written;
        for (const Variant& v : variants) {
            test::LevelRunRequest r;
            r.level = id;
            r.script = script;
            r.window = v.window;
            r.tag = v.name;
            if (v.delta != 0.0)
                r.script = written.emplace_back(
                    ShiftedScript(script, v.delta,
                                  "vk-level-run-" + std::string(v.name) + "-" + std::to_string(id) + ".txt"));
            runs.push_back(std::async(std::launch::async, test::PlayLevelRun, r));
        }
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(
                runs[i].get().output,
                HeadlessLevelRun::ResultLine(GameMode::Standard, id, {LevelResult::Outcome::Win, 3, shots}) +
                    "\n")
                << "level " << id << ", " << variants[i].name;
        for (const std::string& path : written) fs::remove(path);
    }
}

// Props that move, switch or carry shots must not keep a level from ending: every level, shot at
// random until its shots run out, reaches its result.
TEST(LevelRuns, EveryCataloguedLevelEndsUnderRandomShots) {
    const std::vector<LevelData> levels = ShippedLevels();
    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < levels.size(); first += kAtOnce) {
        std::vector<std::pair<int, std::future<LevelRun>>> runs;
        std::vector<std::string> scripts;
        for (size_t i = first; i < std::min(levels.size(), first + kAtOnce); ++i) {
            const int level = levels[i].absoluteLevelId;
            std::mt19937 rng(static_cast<unsigned>(level));
            std::uniform_real_distribution<float> x(-6.0f, 6.0f), y(-8.0f, 8.0f);
            std::ostringstream text;
            for (int shot = 0; shot < 3 + levels[i].goldBulletCount; ++shot) {
                const float ax = x(rng), ay = y(rng), t = 1.6f + 4.0f * static_cast<float>(shot);
                text << t << " down-world " << ax << " " << ay << "\n"
                     << t + 0.05f << " up-world " << ax << " " << ay << "\n";
            }
            scripts.push_back(
                WriteScript("vk-level-run-random-" + std::to_string(level) + ".txt", text.str()));
            runs.emplace_back(level,
                              std::async(std::launch::async, PlayLevel, level, scripts.back(), "random"));
        }
        for (auto& [level, run] : runs) {
            const LevelRun result = run.get();
            EXPECT_EQ(result.status, 0) << "level " << level;
            EXPECT_EQ(result.output.rfind(
                          "level-result mode=Standard level=" + std::to_string(level) + " outcome=", 0),
                      0u)
                << "level " << level << ": " << result.output;
        }
        for (const std::string& script : scripts) fs::remove(script);
    }
}

TEST(LevelRuns, LosingRunsNameTheirReason) {
    // Level 7: the hostage stands on the floor between the gunner and the enemy.
    const std::string hostageShot =
        WriteScript("vk-level-run-hostage.txt", "3.5 down-world 3 -5.2\n3.55 up-world 3 -5.2\n");
    // Level 1: four shots straight up bounce between ceiling and floor until they wear out.
    std::string upwards;
    for (int i = 0; i < 4; ++i) {
        std::ostringstream shot;
        shot << 3.5 + i * 0.5 << " down-world -3.57 3\n" << 3.55 + i * 0.5 << " up-world -3.57 3\n";
        upwards += shot.str();
    }
    const std::string noAmmo = WriteScript("vk-level-run-noammo.txt", upwards);

    auto hostage = std::async(std::launch::async, PlayLevel, 7, hostageShot, "hostage");
    auto empty = std::async(std::launch::async, PlayLevel, 1, noAmmo, "noammo");
    const LevelRun hostageRun = hostage.get();
    const LevelRun emptyRun = empty.get();
    fs::remove(hostageShot);
    fs::remove(noAmmo);
    EXPECT_EQ(hostageRun.output,
              "level-result mode=Standard level=7 outcome=lose reason=HostageDead shots=1\n");
    EXPECT_EQ(emptyRun.output, "level-result mode=Standard level=1 outcome=lose reason=NoAmmo shots=4\n");
    EXPECT_EQ(hostageRun.status, 0);
    EXPECT_EQ(emptyRun.status, 0);
}

TEST(LevelRuns, AnUnknownLevelOrModeStopsBeforeAnythingRuns) {
    const LevelRun missing = PlayLevel(999, "", "missing");
    EXPECT_NE(missing.status, 0);
    EXPECT_EQ(missing.output, "");
}

TEST(HeadlessLevelRun, ResultLinesAndModes) {
    using Outcome = LevelResult::Outcome;
    EXPECT_EQ(HeadlessLevelRun::ResultLine(GameMode::Standard, 12, {Outcome::Win, 2, 3}),
              "level-result mode=Standard level=12 outcome=win stars=2 shots=3");
    EXPECT_EQ(HeadlessLevelRun::ResultLine(GameMode::Rocket, 4, {Outcome::Lose, 0, 5, LoseType::NoAmmo}),
              "level-result mode=Rocket level=4 outcome=lose reason=NoAmmo shots=5");
    EXPECT_EQ(
        HeadlessLevelRun::ResultLine(GameMode::Standard, 4, {Outcome::Lose, 0, 2, LoseType::HostageDead}),
        "level-result mode=Standard level=4 outcome=lose reason=HostageDead shots=2");
    EXPECT_EQ(HeadlessLevelRun::ParseMode("standard"), GameMode::Standard);
    EXPECT_EQ(HeadlessLevelRun::ParseMode("Rocket"), GameMode::Rocket);
    EXPECT_EQ(HeadlessLevelRun::ParseMode(""), GameMode::Standard);
    EXPECT_FALSE(HeadlessLevelRun::ParseMode("bonus").has_value());
}

}  // namespace
