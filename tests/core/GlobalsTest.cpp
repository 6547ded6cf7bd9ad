#include <gtest/gtest.h>

#include "core/Globals.h"
#include "localization/GameLanguage.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Resources.h"

using namespace vk;

namespace {
struct GlobalsTest : ::testing::Test {
    void SetUp() override {
        SingletonRegistry::ResetAll();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    }
    void TearDown() override {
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
                          Case{"LinuxPlayer", false, false, false}}) {
        SingletonRegistry::ResetAll();
        Runtime runtime;
        Device::OverridePlatform(c.platform);
        Globals* g = Globals::instance();
        EXPECT_EQ(g->iapEnabled, c.iap) << c.platform;
        EXPECT_EQ(g->ios, c.ios) << c.platform;
        EXPECT_EQ(!g->rateAppLink.empty(), c.hasRateLink) << c.platform;
        if (std::string(c.platform) == "Android") {
            EXPECT_EQ(g->rateAppLink, g->rateAppLink_Android);
        }
    }
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::vSyncCount(), 0);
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
    Device::ResetOverrides();
}
