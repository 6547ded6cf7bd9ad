// The ad settings file is read once per process; a run's mode must still apply to each reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/LocalAdSettings.h"
#include "platform/core/Resources.h"

using namespace vk;

// Reads the shipped settings before, during and after a "no-fill" run mode, to show that the mode
// changes the result of a reading and not the values kept from the file.
TEST(LocalAdSettingsTest, TheRunModeAppliesToEachLoadAndIsNotKeptWithTheFile) {
    const std::vector<std::string> previous = Resources::Roots();
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    const LocalAdSettings file = LocalAdSettings::Load();
    // If the file itself held zeros, the no-fill checks below would pass without any mode at work.
    ASSERT_GT(file.fillRate, 0.0f);
    ASSERT_GT(file.loadFailureRate, 0.0f);

    LocalAdSettings::SetRunMode("no-fill");
    const LocalAdSettings noFill = LocalAdSettings::Load();
    LocalAdSettings::SetRunMode(std::nullopt);
    const LocalAdSettings again = LocalAdSettings::Load();
    // The roots are shared by the whole process, so they are put back before the checks.
    Resources::SetRoots(previous);

    EXPECT_EQ(noFill.fillRate, 0.0f);
    EXPECT_EQ(noFill.loadFailureRate, 0.0f);
    EXPECT_EQ(noFill.rewardedWatchSeconds, file.rewardedWatchSeconds)
        << "a mode keeps the file's other values";
    EXPECT_EQ(again.fillRate, file.fillRate);
    EXPECT_EQ(again.loadFailureRate, file.loadFailureRate);
}
