#pragma once
// Language tables of a test's own in a temporary resource root (searched before the game's
// assets, so sprites and templates still resolve), and a device language the test picks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/core/Device.h"
#include "platform/core/Resources.h"
#include "tests/support/TempFolder.h"

namespace vk::test {

struct LanguageRootFixture : ::testing::Test {
    std::filesystem::path root;
    std::optional<TempFolder> temp_;

    void SetUp() override {
        SingletonRegistry::ResetAll();
        temp_.emplace("vk-l10n");
        root = temp_->path();
        std::filesystem::create_directories(root / "Languages");
        Resources::SetRoots({root.string(), VK_SOURCE_ASSETS_DIR});
        Device::OverrideSystemLanguage("English");
    }
    void TearDown() override {
        Device::ResetOverrides();
        SingletonRegistry::ResetAll();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        temp_.reset();
    }
    void WriteTable(const std::string& language, const std::string& text) {
        std::ofstream(root / "Languages" / ("Strings_" + language + ".txt"), std::ios::binary) << text;
    }
};

}  // namespace vk::test
