#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "profile/UserPreferences.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

class SaveCrashTest : public test::RuntimeFixture {};

// A child process saves the profile again and again and is killed at a random moment; whatever the
// moment, the file must load, and hold the last or an earlier complete save.
TEST_F(SaveCrashTest, KilledWhileSavingTheProfileStillLoads) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayUs(200, 15000);
    int lastMoney = -1;
    for (int round = 0; round < 30; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetEcho(false);
            UserPreferences* up = UserPreferences::instance();
            up->playerData = up->LoadFromFile();
            for (;;) {
                up->playerData.money += 1;
                up->playerData.playerName.assign(static_cast<size_t>(up->playerData.money % 300), 'x');
                up->Save();
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        PlayerData loaded = UserPreferences::instance()->LoadFromFile();
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
        if (!DataFolder::Exists("userPreferences.dat")) continue;  // killed before the first save
        EXPECT_GE(loaded.money, lastMoney) << "round " << round;
        EXPECT_EQ(loaded.playerName.size(), static_cast<size_t>(loaded.money % 300));
        lastMoney = loaded.money;
    }
    EXPECT_GT(lastMoney, 500);  // the children did get to save
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".unreadable-"), std::string::npos);
}
