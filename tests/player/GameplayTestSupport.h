#pragma once
// A level-sized world for the shot and enemy tests: named physics layers with the game's collision
// rules, a main camera, no gravity unless a test wants it, null audio with the few effects the
// gameplay plays (silent clips in a resource root of the test's own), and a scratch data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SessionState.h"
#include "core/Singleton.h"
#include "enemies/EnemyController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Camera.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/data/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/BulletBehaviour.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TempFolder.h"

namespace vk::test {

enum GameLayer {
    kBullet = 8,
    kEnemy = 9,
    kRocket = 10,
    kPlayer = 11,
    kGrenade = 12,
    kTrampoline = 13,
    kPrism = 14
};

inline std::vector<TestClip> GameplayClips() {
    return {{"snd_lighting_bolt_start", 0.1f},
            {"snd_lighting_bolt_ricochet_1", 0.1f},
            {"snd_lighting_bolt_ricochet_2", 0.1f},
            {"snd_lighting_bolt_destruction_on_death", 0.1f},
            {"snd_death_enemy_1", 0.1f},
            {"snd_death_enemy_2", 0.1f},
            {"snd_death_enemy_3", 0.1f},
            {"snd_death_hostage", 0.1f}};
}

class GameplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        temp_.emplace("vk-gameplay");
        root_ = temp_->path();
        previousData_ = DataFolder::Path();
        DataFolder::SetPath((root_ / "data").string());
        savedRoots_ = Resources::Roots();
        Resources::SetRoots({root_.string(), VK_SOURCE_ASSETS_DIR});
        Templates::ClearCache();
        WriteClips(GameplayClips());

        PhysicsLayers::ResetToDefaults();
        const char* names[] = {"Bullet", "Enemy", "Rocket", "Player", "Grenade", "Trampoline", "Prism"};
        for (int i = 0; i < 7; ++i) PhysicsLayers::SetName(kBullet + i, names[i]);
        // Bullets fly through figures (their hit areas sense them) and through each other.
        PhysicsLayers::SetDefaultIgnore(kBullet, kBullet);
        PhysicsLayers::SetDefaultIgnore(kBullet, kEnemy);
        PhysicsLayers::SetDefaultIgnore(kBullet, kPlayer);

        Screen::SetSize(1080, 1920);
        ResetSessionState();
        runtime = std::make_unique<Runtime>();
        audio = &runtime->Add(std::make_unique<AudioSystem>(AudioSystem::Backend::Null));
        PhysicsWorld::Of(*runtime).SetGravity({0.0f, 0.0f});
        GameObject* cam = runtime->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10.0f;
    }
    void TearDown() override {
        runtime.reset();
        SingletonRegistry::ResetAll();
        PhysicsLayers::ResetToDefaults();
        Resources::SetRoots(savedRoots_);
        Templates::ClearCache();
        DataFolder::SetPath(previousData_);
        temp_.reset();
    }

    void WriteClips(const std::vector<TestClip>& clips) { WriteClipLibrary(root_, clips); }
    // A resource of the test's own (templates, assets), found before the game's.
    void WriteResource(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime->Tick(0.02f);
    }
    int Played(const std::string& clip) const { return audio->PlayCount(clip); }

    // A static wall: a box of `size` centred at `at`, turned by `degrees`.
    GameObject* Wall(Vector2 at, Vector2 size, float degrees = 0.0f, const std::string& name = "Wall") {
        GameObject* wall = runtime->CreateObject(name);
        wall->transform().SetPositionAndRotation(at, degrees);
        wall->AddComponent<BoxCollider2D>()->SetSize(size);
        return wall;
    }
    // A bare bullet like the shipped template: a small frictionless, fully bouncy circle on the
    // Bullet layer, swept continuously, no gravity.
    GameObject* Bullet(Vector2 at, Vector2 direction) {
        GameObject* b = runtime->CreateObject("Bullet");
        b->layer = kBullet;
        b->transform().SetPosition(at);
        auto* body = b->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetFreezeRotation(true);
        body->SetMass(0.1f);
        body->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        auto* circle = b->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.08f);
        circle->SetSharedMaterial({0.0f, 1.0f});
        b->AddComponent<BulletBehaviour>()->ShootBullet(direction);
        return b;
    }

    std::filesystem::path root_;
    std::optional<TempFolder> temp_;
    std::string previousData_;
    std::vector<std::string> savedRoots_;
    std::unique_ptr<Runtime> runtime;
    AudioSystem* audio = nullptr;
    Camera* camera = nullptr;
};

}  // namespace vk::test
