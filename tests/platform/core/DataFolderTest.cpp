#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"
#include "tests/support/TempFolder.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp_.emplace("vk-folder");
        dir_ = temp_->path().string();
        previous_ = DataFolder::Path();
        DataFolder::SetPath(dir_);
    }
    void TearDown() override {
        SaveWriter::Stop();
        DataFolder::Unlock();
        DataFolder::SetPath(previous_);
        temp_.reset();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Read(const std::string& name) { return DataFolder::ReadText(name).value_or("<missing>"); }

    std::optional<test::TempFolder> temp_;
    std::string dir_;
    std::string previous_;
};

// Runs `body` in a child process and returns its exit status.
template <class F>
int InChild(F body) {
    pid_t child = ::fork();
    if (child == 0) {
        Log::SetEcho(false);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

// A child writes pairs of files that must always agree and is killed at random moments; after the
// next start's recovery the two always hold the same round, and no temporary file is left.
TEST_F(DataFolderTest, AGroupOfFilesSurvivesAKillAtAnyMomentAsOneChange) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> delayUs(100, 8000);
    long last = -1;
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetEcho(false);
            ::close(ready[0]);
            long n = std::stol(DataFolder::ReadText("stars").value_or("0"));
            for (bool first = true;; first = false) {
                ++n;
                // Long enough that a write takes a while; the tail is the round number.
                std::string body(static_cast<size_t>(n % 4000), 'x');
                DataFolder::WriteTogether(
                    {{"stars", std::to_string(n)}, {"coins", body + std::to_string(n)}});
                if (first && ::write(ready[1], "w", 1) != 1) ::_exit(1);  // one group is down
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // Kill only once something was written, however slow the machine is.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        DataFolder::Recover();
        const long stars = std::stol(Read("stars"));
        const std::string coins = Read("coins");
        EXPECT_EQ(coins.size(), static_cast<size_t>(stars % 4000) + std::to_string(stars).size()) << round;
        EXPECT_TRUE(coins.ends_with(std::to_string(stars))) << "round " << round << ": " << stars;
        EXPECT_GE(stars, last);
        last = stars;
        EXPECT_EQ(Names(), (std::vector<std::string>{"coins", "stars"})) << round;
    }
    EXPECT_GT(last, 0);
}

// The state a kill leaves between the commit and the renames: the next start finishes the group.
TEST_F(DataFolderTest, RecoveryFinishesACommittedGroupAndDropsAnUncommittedOne) {
    ASSERT_TRUE(DataFolder::WriteTogether({{"a", "old a"}, {"b", "old b"}}));
    const struct {
        const char* what;
        std::string journal;
        std::string a, b;
    } cases[] = {
        {"committed", "a.tmp-1-1\ta\nb.tmp-1-2\tb\nend\n", "new a", "new b"},
        {"half the journal", "a.tmp-1-1\ta\nb.tmp-1-2", "old a", "old b"},
        {"no journal", "", "old a", "old b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(DataFolder::WriteTogether({{"a", "old a"}, {"b", "old b"}}));
        std::ofstream(fs::path(dir_) / "a.tmp-1-1") << "new a";
        std::ofstream(fs::path(dir_) / "b.tmp-1-2") << "new b";
        if (!c.journal.empty()) std::ofstream(fs::path(dir_) / DataFolder::kJournalName) << c.journal;
        DataFolder::Recover();
        EXPECT_EQ(Read("a"), c.a);
        EXPECT_EQ(Read("b"), c.b);
        EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    }
}

TEST_F(DataFolderTest, ASecondCopyOnTheSameFolderIsToldPlainly) {
    std::string error;
    ASSERT_TRUE(DataFolder::Lock(error)) << error;
    const int status = InChild([] {
        DataFolder::Unlock();  // the parent's descriptor, inherited: not this process's lock
        std::string childError;
        if (DataFolder::Lock(childError)) return 1;
        return childError.find("another copy of the game is using the data folder") != std::string::npos ? 0
                                                                                                         : 2;
    });
    EXPECT_EQ(status, 0);
    DataFolder::Unlock();
    EXPECT_EQ(InChild([] {
                  std::string childError;
                  return DataFolder::Lock(childError) ? 0 : 1;
              }),
              0);
}

// Two writers of one file never share a temporary name, so neither write fails.
TEST_F(DataFolderTest, ConcurrentWritersOfOneFileBothSucceed) {
    auto writer = [] {
        for (int i = 0; i < 300; ++i)
            if (!DataFolder::WriteText("userPreferences.dat", std::string(2000, 'a' + i % 26))) return 1;
        return 0;
    };
    pid_t other = ::fork();
    if (other == 0) {
        Log::SetEcho(false);
        ::_exit(writer());
    }
    EXPECT_EQ(writer(), 0);
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read("userPreferences.dat").size(), 2000u);
}

TEST_F(DataFolderTest, WritesOffTheCallersThreadAreSeenByReadsAndFinishedByStop) {
    SaveWriter::Start();
    {
        SaveWriter::Transaction together;
        EXPECT_TRUE(SaveWriter::Write("pgrs_1.bin", "stars 1"));
        EXPECT_TRUE(SaveWriter::Write("userPreferences.dat", "coins 1"));
        EXPECT_TRUE(SaveWriter::Write("pgrs_1.bin", "stars 2"));  // the latest text wins
        EXPECT_FALSE(DataFolder::Exists("pgrs_1.bin")) << "nothing is written before the group closes";
    }
    EXPECT_EQ(Read("pgrs_1.bin"), "stars 2");
    EXPECT_EQ(Read("userPreferences.dat"), "coins 1");
    for (int i = 0; i < 50; ++i) SaveWriter::Write("userPreferences.dat", "coins " + std::to_string(i));
    SaveWriter::Stop();
    EXPECT_EQ(Read("userPreferences.dat"), "coins 49");
    EXPECT_TRUE(SaveWriter::TakeFailures().empty());
}

// A save on a full disk or a read-only folder fails with the system's reason, keeps the earlier
// file, and the next save once there is room works. Needs a private tmpfs mount (skipped where the
// system does not allow one).
TEST_F(DataFolderTest, FullDiskAndReadOnlyFolderKeepTheEarlierFileAndSayWhy) {
    const std::string mountPoint = dir_ + "/small";
    fs::create_directories(mountPoint);
    const int status = InChild([&] {
        if (::getuid() != 0 ? ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 : ::unshare(CLONE_NEWNS) != 0)
            return 77;
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=32k") != 0) return 77;
        DataFolder::SetPath(mountPoint);
        const std::string earlier(6000, 'e');
        if (!DataFolder::WriteText("userPreferences.dat", earlier)) return 10;
        {
            std::ofstream filler(mountPoint + "/filler");
            filler << std::string(64 * 1024, 'f');
        }
        std::string reason;
        LogCapture log;
        if (DataFolder::WriteText("userPreferences.dat", std::string(9000, 'n'), &reason)) return 11;
        if (reason != "No space left on device") return 12;
        if (log.Lines().size() != 1 || log.Lines()[0].level != LogLevel::Error ||
            log.Lines()[0].text.find("No space left on device; the earlier file is kept") ==
                std::string::npos)
            return 13;
        if (DataFolder::ReadText("userPreferences.dat") != earlier) return 14;
        fs::remove(mountPoint + "/filler");
        if (!DataFolder::WriteText("userPreferences.dat", "room again")) return 15;

        if (::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
        if (DataFolder::WriteText("userPreferences.dat", "not written", &reason)) return 16;
        if (reason != "Read-only file system") return 17;
        if (DataFolder::ReadText("userPreferences.dat") != std::optional<std::string>("room again"))
            return 18;
        // A first save that fails keeps no earlier file, and the line does not claim one.
        LogCapture first;
        if (DataFolder::WriteText("pgrs_1.bin", "not written")) return 19;
        if (first.Lines().size() != 1 ||
            first.Lines()[0].text.find("Read-only file system; nothing was written") == std::string::npos)
            return 20;
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "no private tmpfs mount here";
    EXPECT_EQ(status, 0) << "the step that failed (see the returns above)";
}
