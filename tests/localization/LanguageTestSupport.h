#pragma once
// Language tables of a test's own in a temporary resource root (searched before the game's
// assets, so sprites and templates still resolve), and a device language the test picks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Singleton.h"
#include "platform/core/Device.h"
#include "platform/core/Resources.h"

namespace vk::test {

struct LanguageRootFixture : ::testing::Test {
    std::filesystem::path root;

    void SetUp() override {
        SingletonRegistry::ResetAll();
        std::string pattern = (std::filesystem::temp_directory_path() / "vk-l10n-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::create_directories(root / "Languages");
        Resources::SetRoots({root.string(), VK_SOURCE_ASSETS_DIR});
        Device::OverrideSystemLanguage("English");
    }
    void TearDown() override {
        Device::ResetOverrides();
        SingletonRegistry::ResetAll();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void WriteTable(const std::string& language, const std::string& text) {
        std::ofstream(root / "Languages" / ("Strings_" + language + ".txt"), std::ios::binary) << text;
    }
};

}  // namespace vk::test
