// The game executable driven through its menus by a script, as a player would: main menu, level
// picker, a level's tile, then the recorded winning shot of that level. The level's result line
// comes out as it does for a level opened straight from the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "levels/GameModeProgress.h"
#include "tests/hud/HudTestSupport.h"
#include "tests/support/ProgramRun.h"

using namespace vk;

namespace {

constexpr double kLevelStartsBy = 5.0;  // seconds: loading screen, menu, picker, scene change

// The recorded run of a level, its times moved to after the menus.
std::string RecordedRunAfterMenus(int level) {
    std::ifstream in(std::string(VK_TEST_DATA_DIR) + "/../levels/scripts/Level" + std::to_string(level) +
                     ".txt");
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        double at = 0;
        std::string rest;
        fields >> at;
        std::getline(fields, rest);
        out << at + kLevelStartsBy << rest << '\n';
    }
    return out.str();
}

struct MenuScriptRunTest : test::HudFixture {};

}  // namespace

TEST_F(MenuScriptRunTest, MainMenuThenLevelPickerThenLevelThreePrintsItsResult) {
    {
        GameModeProgress standard(GameMode::Standard);
        standard.CompleteLvl(1, 3);
        standard.CompleteLvl(2, 3);
    }
    const std::string script = (data_ / "menus-to-level-3.txt").string();
    {
        std::ofstream out(script);
        out << "3.0 tap StandardModeButton\n4.0 tap LevelTile_3\n" << RecordedRunAfterMenus(3);
    }
    const test::ProgramRun run = test::RunProgram(std::string("'") + VK_VANTOR_EXE +
                                                  "' --headless --exit-on-end --seconds 60 --data-dir '" +
                                                  data_.string() + "' --script '" + script + "' 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("level-result mode=Standard level=3 outcome=win stars=3 shots=1"),
              std::string::npos)
        << run.out;
}
