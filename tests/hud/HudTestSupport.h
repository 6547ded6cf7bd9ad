#pragma once
// A game-room runtime for the HUD and panel tests: the null audio backend with a small clip
// library (so button sounds can be counted), a fresh data folder for the profile and progress, a
// plain 9:16 screen, and clean channels afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "core/GameActions.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Device.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "profile/StorageSettings.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TempFolder.h"

namespace vk::test {

class HudFixture : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        temp_.emplace("vk-hud");
        data_ = temp_->path();
        previousData_ = DataFolder::Path();
        DataFolder::SetPath(data_.string());
        StorageSettings::Reload();
        Device::OverrideSystemLanguage("English");
        Screen::SetSize(540, 960);
        Screen::SetSafeAreaInsets(0, 0, 0, 0);
        MakeRuntime();
        Controller();
        restarts_ = 0;
        menus_ = 0;
        nexts_ = 0;
        GameActions::OnRestartLevel.Register(this, "hud-test", [this] { ++restarts_; });
        GameActions::OnBackToMenu.Register(this, "hud-test", [this] { ++menus_; });
        GameActions::OnPlayNext.Register(this, "hud-test", [this] { ++nexts_; });
    }
    void TearDown() override {
        GameActions::OnRestartLevel.Unregister(this, "hud-test");
        GameActions::OnBackToMenu.Unregister(this, "hud-test");
        GameActions::OnPlayNext.Unregister(this, "hud-test");
        AudioFixture::TearDown();
        Screen::SetSafeAreaInsets(0, 0, 0, 0);
        Device::ResetOverrides();
        DataFolder::SetPath(previousData_);
        StorageSettings::Reload();
        temp_.reset();
    }
    // Game-time seconds in 0.02 s frames.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
    int ButtonSounds() const { return audio_->PlayCount("snd_button"); }

    std::filesystem::path data_;
    std::optional<TempFolder> temp_;
    std::string previousData_;
    int restarts_ = 0;
    int menus_ = 0;
    int nexts_ = 0;
};

}  // namespace vk::test
