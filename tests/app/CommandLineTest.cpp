// The three executables as a newcomer meets them: every tool answers --help, every bad value gets
// one clear line and a non-zero status, and a scripted level run always ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;  // without the information lines of the log
};

std::string Tool(const std::string& name) {
    return (fs::path(VK_VANTOR_EXE).parent_path() / name).string();
}

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("vk-cli-" + std::to_string(::getpid()) + "-" + name);
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args, const std::string& tag,
                const std::string& env = "") {
    const fs::path errFile = Scratch(tag + ".err");
    std::string command = env + " " + Quote(Tool(tool));
    for (const std::string& a : args) command += " " + Quote(a);
    command += " </dev/null 2>" + Quote(errFile.string());
    const test::ProgramRun program = test::RunProgram(command);
    ToolRun run;
    run.status = program.status;
    run.out = program.out;
    std::ifstream in(errFile);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("INFO: ", 0) != 0) run.err += line + "\n";
    fs::remove(errFile);
    return run;
}

TEST(CommandLine, EveryToolAnswersHelpOnStandardOutput) {
    struct Case {
        const char* tool;
        const char* mentions;
    };
    for (const Case& c : {Case{"vantor", "the player's own"}, Case{"vantor-save", "pgrs_N.bin"},
                          Case{"vantor-solve", "--emit-scripts"}}) {
        const ToolRun run = RunTool(c.tool, {"--help"}, "help");
        EXPECT_EQ(run.status, 0) << c.tool;
        EXPECT_NE(run.out.find(c.mentions), std::string::npos) << c.tool << ":\n" << run.out;
        EXPECT_EQ(run.err, "") << c.tool;
    }
}

TEST(CommandLine, BadValuesGetOneLineAndAFailingStatus) {
    const fs::path data = Scratch("data");
    struct Case {
        const char* tool;
        std::vector<std::string> args;
        int status;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"vantor",
         {"--scene", "Nope", "--headless", "--data-dir", data.string()},
         2,
         "vantor: --scene: there is no scene 'Nope' (scenes: BonusGameRoom, GameRoom, Loading, MainMenu, "
         "PlatformDemo)"},
        {"vantor",
         {"--exit-on-end", "--headless"},
         2,
         "vantor: --exit-on-end needs --level N or --bonus N (it ends the run when that level ends)"},
        {"vantor", {"--through-level", "3", "--headless"}, 2, "vantor: --through-level needs --level N"},
        {"vantor",
         {"--level", "5", "--through-level", "3", "--headless"},
         2,
         "vantor: --through-level: level 3 comes before --level 5"},
        {"vantor",
         {"--level", "1", "--script", "a.txt", "--script-dir", "b", "--headless"},
         2,
         "vantor: --script and --script-dir exclude each other (one script, or one for each level)"},
        {"vantor",
         {"--language", "Klingon"},
         2,
         "vantor: --language: 'Klingon' is not one of English, Chinese, German, Portuguese, Spanish, "
         "Japanese, "
         "Russian, Polish, French"},
        {"vantor",
         {"--headless", "--level", "999", "--data-dir", data.string()},
         2,
         "ERROR: There is no Standard level 999"},
        {"vantor",
         {"--headless", "--level", "59", "--through-level", "61", "--data-dir", data.string()},
         2,
         "vantor: --through-level: there is no Standard level 61"},
        {"vantor",
         {"--headless", "--mode", "standard", "--bonus", "9", "--data-dir", data.string()},
         2,
         "ERROR: There is no Standard bonus level 9 (bonus levels 1-4)"},
        {"vantor-save",
         {"encrypt", "notes.txt"},
         1,
         "vantor-save: cannot tell which key notes.txt uses: the key follows from the name "
         "(userPreferences.dat, "
         "pgrs_N.bin); for another name pass --key KEY"},
        {"vantor-solve", {"--threads", "many"}, 2, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.tool, c.args, "bad");
        EXPECT_EQ(run.status, c.status) << c.tool << " " << c.args[0];
        EXPECT_EQ(run.out, "") << c.tool << " " << c.args[0];
        if (!c.line.empty()) {
            EXPECT_EQ(run.err, c.line + "\n") << c.tool << " " << c.args[0];
        } else {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
    fs::remove_all(data);
}

// Level 1: the first press comes while the information panel is still up; the shot straight up
// misses and wears out, and then nothing more can happen.
TEST(CommandLine, AScriptedLevelThatCannotEndEndsUndecided) {
    const fs::path script = Scratch("miss.txt");
    std::ofstream(script) << "1.0 down-world 3 3\n1.05 up-world 3 3\n# the shot\n3.5 down-world -3.57 3\n"
                             "3.55 up-world -3.57 3\n";
    struct Case {
        std::vector<std::string> extra;
        std::string out;
        bool warnsEarlyPress;
    };
    for (const Case& c :
         {Case{{"--script", script.string()},
               "level-result mode=Standard level=1 outcome=undecided shots=1\n",
               true},
          Case{{}, "level-result mode=Standard level=1 outcome=undecided shots=0\n", false}}) {
        const fs::path data = Scratch("undecided-data");
        std::vector<std::string> args = {"--headless", "--level", "1",          "--exit-on-end",
                                         "--seconds",  "60",      "--data-dir", data.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const ToolRun run = RunTool("vantor", args, "undecided");
        fs::remove_all(data);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out, c.out);
        const std::string early =
            script.string() + ":1: the press at 1 s came while the level was not taking input";
        EXPECT_EQ(run.err.find(early) != std::string::npos, c.warnsEarlyPress) << run.err;
        // Only the press is named, not its release on the next line.
        EXPECT_EQ(run.err.find(script.string() + ":2:"), std::string::npos) << run.err;
    }
    fs::remove(script);
}

// With --tutorials level 1 opens with its tutorial, which holds input until its OK is tapped: the
// recorded shot alone is dropped, after a tap on OKButton it wins.
TEST(CommandLine, ATutorialHoldsTheLevelUntilItsOKIsTapped) {
    const std::string shot = "3.5 down-world 2.43 -5.18\n3.55 up-world 2.43 -5.18\n";
    struct Case {
        std::string script;
        int status;
        std::string out;
    };
    for (const Case& c : {Case{shot, 3, "level-result mode=Standard level=1 outcome=undecided shots=0\n"},
                          Case{"2.0 tap OKButton\n" + shot, 0,
                               "level-result mode=Standard level=1 outcome=win stars=3 shots=1\n"}}) {
        SCOPED_TRACE(c.script);
        const fs::path script = Scratch("tutorial.txt");
        std::ofstream(script) << c.script;
        const fs::path data = Scratch("tutorial-data");
        const ToolRun run =
            RunTool("vantor",
                    {"--headless", "--level", "1", "--tutorials", "--exit-on-end", "--seconds", "60",
                     "--script", script.string(), "--data-dir", data.string()},
                    "tutorial");
        fs::remove_all(data);
        fs::remove(script);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

// A script of 100,000 events, hundreds of moves a frame while level 1's panel is up and then its
// recorded shot, plays to its end: the flood neither stalls the run nor hides the shot.
TEST(CommandLine, AScriptOfAHundredThousandEventsPlaysThroughToItsShot) {
    const fs::path script = Scratch("flood.txt");
    {
        std::ofstream out(script);
        const int moves = 100000 - 2;
        for (int i = 0; i < moves; ++i)
            out << 3.4 * i / moves << " move " << i % 540 << " " << i % 960 << "\n";
        out << "3.5 down-world 2.43 -5.18\n3.55 up-world 2.43 -5.18\n";
    }
    const fs::path data = Scratch("flood-data");
    const ToolRun run = RunTool("vantor",
                                {"--headless", "--level", "1", "--exit-on-end", "--seconds", "30",
                                 "--data-dir", data.string(), "--script", script.string()},
                                "flood");
    fs::remove_all(data);
    fs::remove(script);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "level-result mode=Standard level=1 outcome=win stars=3 shots=1\n");
}

// A run whose --seconds run out before its level has ended never passes for a finished one: the
// level is reported undecided, or, through the menus, the run says no level was started.
TEST(CommandLine, ARunStoppedByItsTimeLimitBeforeTheLevelEndsFails) {
    const fs::path script = Scratch("menus-only.txt");
    std::ofstream(script) << "3.0 tap StandardModeButton\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        const char* err;  // a line the run writes on standard error, or empty
    };
    for (const Case& c : {Case{{"--level", "1", "--exit-on-end", "--seconds", "1"},
                               3,
                               "level-result mode=Standard level=1 outcome=undecided shots=0\n",
                               ""},
                          Case{{"--script", script.string(), "--exit-on-end", "--seconds", "5"},
                               3,
                               "",
                               "The run ended before the menus started a level"},
                          Case{{"--level", "1", "--seconds", "1"}, 0, "", ""}}) {
        const fs::path data = Scratch("cut-short-data");
        std::vector<std::string> args = {"--headless", "--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = RunTool("vantor", args, "cut-short");
        fs::remove_all(data);
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, c.out);
        if (*c.err) {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        }
    }
    fs::remove(script);
}

// Levels 1 to 3 one after another, each with its own script timed from its own game room: level 2's
// script shoots straight up, so it ends undecided, the run goes on, and the status says so at the end.
TEST(CommandLine, AThroughRunPlaysEachLevelWithItsOwnScript) {
    const fs::path dir = Scratch("scripts");
    fs::create_directories(dir);
    const std::string recorded = std::string(VK_TEST_DATA_DIR) + "/../levels/scripts/";
    for (int level : {1, 3}) {
        const std::string name = "Level" + std::to_string(level) + ".txt";
        fs::copy_file(recorded + name, dir / name);
    }
    std::ofstream(dir / "Level2.txt") << "3.5 down-world -3.57 3\n3.55 up-world -3.57 3\n";
    const fs::path data = Scratch("through-data");
    const ToolRun run =
        RunTool("vantor",
                {"--headless", "--level", "1", "--through-level", "3", "--script-dir", dir.string(),
                 "--exit-on-end", "--seconds", "300", "--data-dir", data.string()},
                "through");
    EXPECT_EQ(run.out,
              "level-result mode=Standard level=1 outcome=win stars=3 shots=1\n"
              "level-result mode=Standard level=2 outcome=undecided shots=1\n"
              "level-result mode=Standard level=3 outcome=win stars=3 shots=1\n");
    EXPECT_EQ(run.status, 3);

    // A level without a script stops the run with one line naming the file.
    fs::remove(dir / "Level3.txt");
    fs::remove_all(data);
    const ToolRun missing = RunTool("vantor",
                                    {"--headless", "--level", "2", "--through-level", "3", "--script-dir",
                                     dir.string(), "--exit-on-end", "--data-dir", data.string()},
                                    "through-missing");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find((dir / "Level3.txt").string()), std::string::npos) << missing.err;
    fs::remove_all(data);
    fs::remove_all(dir);
}

// Level 10's win opens the rocket mode (30 stars), and its announcement comes before the win panel,
// waiting for a press: with the scripts run out the run closes it with the back key and plays on.
TEST(CommandLine, AThroughRunGoesOnPastThePanelOfAModeTheStarsOpened) {
    const std::string scripts = std::string(VK_TEST_DATA_DIR) + "/../levels/scripts";
    const fs::path data = Scratch("mode-panel-data");
    const ToolRun run = RunTool("vantor",
                                {"--headless", "--level", "1", "--through-level", "11", "--script-dir",
                                 scripts, "--exit-on-end", "--seconds", "600", "--data-dir", data.string()},
                                "mode-panel");
    fs::remove_all(data);
    std::string expected;
    for (int level = 1; level <= 11; ++level)
        expected +=
            "level-result mode=Standard level=" + std::to_string(level) + " outcome=win stars=3 shots=1\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.status, 0) << run.err;
}

// Without --data-dir the game writes into the player's own profile (as documented); the solver
// never does, whatever the environment says.
TEST(CommandLine, OnlyTheGameWritesIntoTheDefaultProfile) {
    struct Case {
        const char* tool;
        std::vector<std::string> args;
        bool writesProfile;
    };
    for (const Case& c : {Case{"vantor", {"--headless", "--seconds", "3"}, true},
                          Case{"vantor-solve", {"--level", "1", "--threads", "1"}, false}}) {
        const fs::path home = Scratch("xdg");
        fs::create_directories(home);
        const ToolRun run = RunTool(c.tool, c.args, "profile", "XDG_DATA_HOME=" + Quote(home.string()));
        EXPECT_EQ(run.status, 0) << c.tool << "\n" << run.err;
        EXPECT_EQ(fs::exists(home / "vantor-kell" / "userPreferences.dat"), c.writesProfile) << c.tool;
        if (!c.writesProfile) {
            EXPECT_TRUE(fs::is_empty(home)) << c.tool;
        }
        fs::remove_all(home);
    }
}

}  // namespace
