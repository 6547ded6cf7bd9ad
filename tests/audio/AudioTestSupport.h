#pragma once
// A small sound library in a resource root of its own (silent WAVs of chosen lengths), a runtime
// with the null audio backend, and a profile whose switches the test sets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioController.h"
#include "core/Singleton.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "profile/UserPreferences.h"
#include "tests/support/TempFolder.h"

namespace vk::test {

inline void WriteSilentWav(const std::filesystem::path& path, float seconds) {
    constexpr std::uint32_t kRate = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    const std::uint32_t bytes = frames * 2;
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::filesystem::create_directories(path.parent_path());
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, kRate);
    u32(o, kRate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    const std::vector<char> zeros(bytes, 0);
    o.write(zeros.data(), bytes);
}

struct TestClip {
    std::string name;
    float seconds;
};

// An audio library under `root`: AudioLibrary.json naming each clip, and a silent WAV of its length.
inline void WriteClipLibrary(const std::filesystem::path& root, const std::vector<TestClip>& clips) {
    std::string json = "{\"clips\": [";
    for (size_t i = 0; i < clips.size(); ++i) {
        WriteSilentWav(root / "Audio" / (clips[i].name + ".wav"), clips[i].seconds);
        json += (i ? ", " : "") + std::string("{\"name\": \"") + clips[i].name + "\", \"file\": \"Audio/" +
                clips[i].name + ".wav\"}";
    }
    std::ofstream(root / "AudioLibrary.json") << json << "]}";
}

inline std::vector<TestClip> DefaultClips() {
    return {{"snd_button", 0.3f},          {"snd_coin", 0.3f},          {"snd_death_enemy_1", 0.3f},
            {"snd_death_enemy_2", 0.3f},   {"snd_death_enemy_3", 0.3f}, {"snd_death_enemy_4", 0.3f},
            {"snd_laser_idle_loop", 0.5f}, {"msc_game_1", 1.0f},        {"msc_game_2", 1.5f},
            {"snd_star_1", 0.3f},          {"snd_star_2", 0.3f},        {"snd_star_3", 0.3f},
            {"snd_level_start", 0.3f},     {"snd_win_bonus", 0.5f}};
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAll();
        temp_.emplace("vk-audio");
        root_ = temp_->path();
        savedRoots_ = Resources::Roots();
        // Templates come from the game's assets; the clip library from the test's own root.
        Resources::SetRoots({root_.string(), VK_SOURCE_ASSETS_DIR});
        WriteLibrary(Clips());
    }
    // The library a fixture starts with; a screen with sounds of its own adds them.
    virtual std::vector<TestClip> Clips() const { return DefaultClips(); }
    void TearDown() override {
        runtime_.reset();
        SingletonRegistry::ResetAll();
        Resources::SetRoots(savedRoots_);
        temp_.reset();
    }

    void WriteLibrary(const std::vector<TestClip>& clips) { WriteClipLibrary(root_, clips); }

    // The runtime, its null audio and a profile that never touches the disk.
    Runtime& MakeRuntime() {
        runtime_ = std::make_unique<Runtime>();
        audio_ = &runtime_->Add(std::make_unique<AudioSystem>(AudioSystem::Backend::Null));
        prefs_ = UserPreferences::instance();
        prefs_->initialized = true;
        return *runtime_;
    }
    AudioController& Controller() {
        if (!runtime_) MakeRuntime();
        return *AudioController::instance();
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) runtime_->Tick(dt);
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> out;
        for (const auto& e : audio_->playLog()) out.push_back(e.clip);
        return out;
    }

    std::filesystem::path root_;
    std::optional<TempFolder> temp_;
    std::vector<std::string> savedRoots_;
    std::unique_ptr<Runtime> runtime_;
    AudioSystem* audio_ = nullptr;
    UserPreferences* prefs_ = nullptr;
};

}  // namespace vk::test
