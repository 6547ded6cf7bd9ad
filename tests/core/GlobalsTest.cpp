/*
 * Checks what the global settings object takes from its surroundings when it is created: an id
 * from the device language, links and flags from the platform, and the random seed from the clock.
 * Each case therefore clears the singletons, builds a runtime, sets its override and only then
 * asks for the instance. The language fallback is tested by itself, without a runtime.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/Globals.h"
#include "localization/GameLanguage.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"

using namespace vk;

namespace {
struct GlobalsTest : ::testing::Test {
    void SetUp() override {
        SingletonRegistry::ResetAll();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    }
    void TearDown() override {
        // Overrides belong to the process, not to the fixture, so a frozen clock or a foreign
        // platform would carry over into later tests.
        Device::ResetOverrides();
        SingletonRegistry::ResetAll();
    }
};
}  // namespace

TEST_F(GlobalsTest, ApplicationIdFollowsThePolishDeviceLanguage) {
    struct Case {
        const char* language;
        int id;
    };
    for (const Case& c :
         {Case{"Polish", 82}, Case{"English", 83}, Case{"Italian", 83}, Case{"ChineseTraditional", 83}}) {
        // Without a clean registry and a new runtime, the instance would not be built anew under
        // this case's language.
        SingletonRegistry::ResetAll();
        Runtime runtime;
        Device::OverrideSystemLanguage(c.language);
        EXPECT_EQ(Globals::instance()->applicationId, c.id) << c.language;
    }
}

TEST_F(GlobalsTest, PlatformChoosesTheStoreAddresses) {
    struct Case {
        const char* platform;
        bool iap, ios, hasRateLink;
    };
    for (const Case& c : {Case{"IPhonePlayer", true, true, true}, Case{"Android", true, false, true},
                          Case{"LinuxPlayer", false, false, true}}) {
        SingletonRegistry::ResetAll();
        Runtime runtime;
        Device::OverridePlatform(c.platform);
        Globals* g = Globals::instance();
        EXPECT_EQ(g->iapEnabled, c.iap) << c.platform;
        EXPECT_EQ(g->ios, c.ios) << c.platform;
        EXPECT_EQ(!g->rateAppLink.empty(), c.hasRateLink) << c.platform;
        // Wrapped in a string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(c.platform) == "Android") {
            EXPECT_EQ(g->rateAppLink, g->rateAppLink_Android);
        }
        if (std::string(c.platform) == "LinuxPlayer") {
            // The desktop opens the store's web pages, as configured.
            EXPECT_EQ(g->rateAppLink, g->rateAppLink_Desktop);
            EXPECT_EQ(g->ourGamesLink, g->ourGamesLink_Desktop);
            EXPECT_NE(g->ourGamesLink, "");
        }
    }
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::vSyncCount(), 0);
}

// The game reseeds from the clock when it starts; a run started with a seed must keep it, or the
// same seed and script give a different wheel, advert fill or star burst each time.
TEST_F(GlobalsTest, TheClockReseedsTheRandomNumbersUnlessTheRunFixedASeed) {
    const auto clock = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'800'000'123'456));
    Device::OverrideNow([clock] { return clock; });
    // The millisecond count is too big for 32 bits, so the seed is its low half: 1,800,000,123,456
    // modulo 4,294,967,296 gives 408,826,432.
    const uint32_t fromClock = static_cast<uint32_t>(1'800'000'123'456LL);
    struct Case {
        bool fixed;
        uint32_t expectedSeed;
    };
    for (const Case& c : {Case{true, 7u}, Case{false, fromClock}}) {
        SingletonRegistry::ResetAll();
        Runtime runtime;
        // Has to come before the instance is requested, because creating it is what reseeds.
        if (c.fixed) runtime.random().Fix(7u);
        ASSERT_NE(Globals::instance(), nullptr);
        // A second generator with the expected seed; equal first draws also show that nothing used
        // up a number in between.
        Random expected(c.expectedSeed);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(runtime.random().Next(), expected.Next()) << "fixed " << c.fixed;
    }
}

TEST(GameLanguage, FoldsChineseAndFallsBackToEnglish) {
    struct Case {
        const char* device;
        SystemLanguage resolved;
    };
    for (const Case& c :
         {Case{"ChineseSimplified", SystemLanguage::Chinese},
          Case{"ChineseTraditional", SystemLanguage::Chinese}, Case{"Italian", SystemLanguage::English},
          Case{"Polish", SystemLanguage::Polish}, Case{"Klingon", SystemLanguage::English}}) {
        Device::OverrideSystemLanguage(c.device);
        EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), c.resolved) << c.device;
    }
    // This test has no fixture to drop the override for it.
    Device::ResetOverrides();
}
