// The game with one of its files missing or damaged (through --assets, a folder searched before the
// shipped assets): a run that was to end with its level stops at once with its own status instead
// of waiting in an empty room, and a player is taken back to the menu with a notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/BuildPaths.h"
#include "session/HeadlessLevelRun.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

std::string ShippedText(const std::string& relative) {
    std::ifstream in(fs::path(VK_SOURCE_ASSETS_DIR) / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

long Count(const std::string& text, const std::string& what) {
    long n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Damage {
    std::string file;  // under the assets folder
    std::string text;  // what it holds instead of the shipped file
};

// A shot straight to the right once the level takes input.
constexpr const char* kShot = "3.0 down-world 0 0\n3.1 up-world 4 -5\n";

struct BrokenRun {
    const char* name;
    std::vector<Damage> damage;
    std::string args;
    int status;
    std::vector<std::string> said;  // lines of its log, in part; one listed twice comes twice
    std::string script = kShot;
};

test::ProgramRun RunWith(const BrokenRun& r, const test::TempFolder& temp) {
    const fs::path assets = temp.path() / "assets", shots = temp.path() / "shots.txt";
    for (const Damage& d : r.damage) {
        fs::create_directories((assets / d.file).parent_path());
        std::ofstream(assets / d.file, std::ios::binary) << d.text;
    }
    fs::create_directories(assets);
    std::ofstream(shots) << r.script;
    return test::RunProgram("'" + std::string(VK_VANTOR_EXE) + "' --headless --assets '" + assets.string() +
                            "' --data-dir '" + (temp.path() / "data").string() + "' --script '" +
                            shots.string() + "' " + r.args + " 2>&1");
}

}  // namespace

TEST(UnloadableContentRun, AMissingOrBrokenFileEndsAScriptedRunOrTakesThePlayerBackToTheMenu) {
    const int fault = HeadlessLevelRun::kContentFaultExitCode;
    const std::string oneLevelMore =
        ShippedText("LevelsData.txt") + "\n[Level_61]\nworldId=3\nlevelId=21\ngoldBullets=1\n";
    const std::string level = "--level 1 --exit-on-end --seconds 60";
    const BrokenRun runs[] = {
        {"a level whose template is missing",
         {{"LevelsData.txt", oneLevelMore}},
         "--level 61 --exit-on-end --seconds 60",
         fault,
         {"Template 'Levels/Level61' could not be instantiated", "the level cannot be played"}},
        {"a level cut short",
         {{"Levels/Level1.json", "{\"name\": \"Level1\", \"children\": ["}},
         level,
         fault,
         {"Levels/Level1: not valid JSON", "parse error at line 1"}},
        {"a shot that is no template",
         {{"Prefabs/Bullets/Bullet.json", "[1, 2, 3]"}},
         level,
         fault,
         {"Prefabs/Bullets/Bullet: the top level is not an object", "the level cannot be played"}},
        {"a broken game room",
         {{"Scenes/GameRoom.json", "{\"objects\": 7}"}},
         level,
         fault,
         {"Scenes/GameRoom: \"objects\" is not a list", "Scene 'GameRoom' could not be loaded"}},
        // A player: back to the picker of the mode with a notice, and the game goes on.
        {"a player's level cut short",
         {{"Levels/Level1.json", "{\"name\": "}},
         "--level 1 --seconds 6",
         0,
         {"back to the level picker", "Notice: THIS LEVEL COULD NOT BE LOADED", "INFO: MainMenu"}},
        // The same from the level picker, twice: the picker it comes back to still opens levels.
        {"a player's level cut short, chosen in the picker",
         {{"Levels/Level1.json", "{\"name\": "}},
         "--seconds 16",
         0,
         {"back to the level picker", "Notice: THIS LEVEL COULD NOT BE LOADED", "back to the level picker",
          "Notice: THIS LEVEL COULD NOT BE LOADED"},
         "3 tap StandardModeButton\n5 tap LevelTile_1\n11 tap LevelTile_1\n"},
        {"a player's level whose shot is no template",
         {{"Prefabs/Bullets/Bullet.json", "[1, 2, 3]"}},
         "--level 1 --seconds 6",
         0,
         {"Prefabs/Bullets/Bullet: the top level is not an object", "back to the level picker",
          "Notice: THIS LEVEL COULD NOT BE LOADED"}},
        {"a player's bonus level cut short",
         {{"Levels/Bonus/BonusLevel1.json", "["}},
         "--bonus 1 --seconds 6",
         0,
         {"Levels/Bonus/BonusLevel1: not valid JSON", "back to the level picker",
          "Notice: THIS LEVEL COULD NOT BE LOADED", "INFO: MainMenu"}},
        {"a bonus level cut short",
         {{"Levels/Bonus/BonusLevel1.json", "["}},
         "--bonus 1 --exit-on-end --seconds 6",
         fault,
         {"Levels/Bonus/BonusLevel1: not valid JSON", "The run ends with status 5"}},
        {"a player's broken game room",
         {{"Scenes/GameRoom.json", "{\"objects\": 7}"}},
         "--level 1 --seconds 6",
         0,
         {"back to the main menu", "Notice: THIS LEVEL COULD NOT BE LOADED"}},
        // Without its main menu the game cannot go on at all.
        {"a broken main menu",
         {{"Scenes/MainMenu.json", "{"}},
         "--seconds 30",
         fault,
         {"Scenes/MainMenu: not valid JSON", "Without the scene 'MainMenu' the game cannot go on"}},
    };
    for (const BrokenRun& r : runs) {
        SCOPED_TRACE(r.name);
        test::TempFolder temp("vk-unloadable");
        const test::ProgramRun run = RunWith(r, temp);
        EXPECT_EQ(run.status, r.status) << run.out;
        for (const std::string& line : r.said)
            EXPECT_GE(Count(run.out, line), std::count(r.said.begin(), r.said.end(), line)) << line << "\n"
                                                                                            << run.out;
        EXPECT_EQ(run.out.find("level-result"), std::string::npos) << "no result for a level not played\n"
                                                                   << run.out;
    }
}
