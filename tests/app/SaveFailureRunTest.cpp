// The game on a data folder the disk will not write to, read-only or full: it starts and plays on,
// logs why the save failed, shows the player a notice, and the earlier save stays as it was. Each
// case runs in a mount namespace of its own with a small tmpfs as the data folder (skipped where
// the system allows none).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/FileText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

using namespace vk;
using test::FileText;
namespace fs = std::filesystem;

TEST(SaveFailureRun, AReadOnlyOrFullDataFolderKeepsTheEarlierSaveAndTellsThePlayer) {
    struct Case {
        const char* name;
        const char* spoil;  // shell lines that make "$D" refuse writes
        const char* reason;
    };
    const Case cases[] = {
        {"read-only", "mount -o remount,ro \"$D\"", "Read-only file system"},
        // Not even the lock file can be made there: the game plays on without it.
        {"read-only, no lock file yet", "rm -f \"$D/.lock\"; mount -o remount,ro \"$D\"",
         "Read-only file system"},
        {"full disk", "dd if=/dev/zero of=\"$D/filler\" bs=1k count=1024 2>/dev/null || true",
         "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder temp("vk-save-failure");
        const fs::path data = temp.path() / "data", script = temp.path() / "run.sh";
        fs::create_directories(data);
        std::ofstream(script)
            << "D='" << data.string() << "'; G='" << VK_VANTOR_EXE << "'\n"
            << "mount --make-rprivate / 2>/dev/null\n"
            << "mount -t tmpfs -o size=256k tmpfs \"$D\" || exit 77\n"
            << "\"$G\" --headless --data-dir \"$D\" --seconds 2 >/dev/null 2>&1 || exit 78\n"
            << "cp \"$D/userPreferences.dat\" '" << (temp.path() / "before").string() << "'\n"
            << c.spoil << "\n"
            << "\"$G\" --headless --data-dir \"$D\" --seconds 3 2>&1\n"
            << "echo \"status=$?\"\n"
            << "cp \"$D/userPreferences.dat\" '" << (temp.path() / "after").string() << "'\n";
        const std::string unshare = ::getuid() == 0 ? "unshare -m" : "unshare -rm";
        const test::ProgramRun run = test::RunProgram(unshare + " sh '" + script.string() + "' 2>&1");
        if (run.status == 77 || run.out.rfind("unshare:", 0) == 0)
            GTEST_SKIP() << "no private tmpfs mount here";
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("status=0"), std::string::npos) << "the game ran to its end\n" << run.out;
        EXPECT_NE(run.out.find(std::string("Could not save userPreferences.dat in ") + data.string() + ": " +
                               c.reason + "; the earlier file is kept"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("Notice: PROGRESS COULD NOT BE SAVED"), std::string::npos) << run.out;
        const std::string before = FileText(temp.path() / "before");
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(FileText(temp.path() / "after"), before);
    }
}
