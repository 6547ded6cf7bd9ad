#pragma once
// Shared set-up of the profile tests: a fresh data folder, the game's assets, a fixed clock in a
// fixed time zone, and (for runtime tests) clean singletons around a Runtime.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Device.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/services/cloud/SavedGameService.h"
#include "profile/StorageSettings.h"
#include "tests/support/TempFolder.h"

namespace vk::test {

// 2025-03-14 09:26:53 UTC.
inline std::chrono::system_clock::time_point FixedInstant() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1741944413));
}

class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        temp_.emplace("vk-profile");
        dir_ = temp_->path().string();
        previousData_ = DataFolder::Path();
        DataFolder::SetPath(dir_);
        previousRoots_ = Resources::Roots();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        StorageSettings::Reload();
        if (const char* tz = ::getenv("TZ")) previousTz_ = tz;
        SetTimeZone("UTC0");
        now_ = FixedInstant();
        Device::OverrideNow([this] { return now_; });
    }
    void TearDown() override {
        Device::OverrideNow(nullptr);
        if (previousTz_)
            ::setenv("TZ", previousTz_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        SavedGameService::ResetSignedIn();
        Resources::SetRoots(previousRoots_);
        StorageSettings::Reload();
        DataFolder::SetPath(previousData_);
        temp_.reset();
    }
    static void SetTimeZone(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    std::string Path(const std::string& name) const { return (std::filesystem::path(dir_) / name).string(); }

    std::string dir_;
    std::optional<TempFolder> temp_;
    std::chrono::system_clock::time_point now_;

private:
    std::string previousData_;
    std::vector<std::string> previousRoots_;
    std::optional<std::string> previousTz_;
};

// Adds a Runtime, with every singleton reset before it is made and after it is gone.
class RuntimeFixture : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        SingletonRegistry::ResetAll();
        runtime_ = std::make_unique<Runtime>();
    }
    void TearDown() override {
        runtime_.reset();
        SingletonRegistry::ResetAll();
        DataFolderFixture::TearDown();
    }
    // A fresh program run: new runtime, fresh singletons, same data folder.
    void Restart() {
        runtime_.reset();
        SingletonRegistry::ResetAll();
        runtime_ = std::make_unique<Runtime>();
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) runtime_->Tick(dt);
    }
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace vk::test
