// Plays that went wrong in a soak run (scripts/soak), replayed with their seed and screen shape:
// each must end with its level decided. Their scripts are in tests/data/soak.
#include <gtest/gtest.h>

#include <string>

#include "cmake/BuildPaths.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

using namespace vk;

TEST(SoakRegressions, EveryPlayThatOnceHungNowEndsDecided) {
    struct Play {
        const char* script;  // in tests/data/soak
        const char* args;
        const char* result;
    };
    const Play plays[] = {
        {"standard-57-fragment-born-on-the-floor.txt",
         "--mode standard --level 57 --window 2048x4033 --seed 1291985485",
         "level-result mode=Standard level=57 outcome=lose reason=NoAmmo shots=4\n"},
    };
    for (const Play& p : plays) {
        SCOPED_TRACE(p.script);
        test::TempFolder data("vk-soak-regression");
        const test::ProgramRun run =
            test::RunProgram("'" + std::string(VK_VANTOR_EXE) + "' --headless --exit-on-end --seconds 120 " +
                             p.args + " --data-dir '" + data.path().string() + "' --script '" +
                             VK_TEST_DATA_DIR + "/soak/" + p.script + "' 2>/dev/null");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, p.result);
    }
}
