// Every shipped level with a bazooka, left alone in the game room: each bazooka man is still
// standing after his rockets have flown, and his rockets burst on the gunner. A bazooka placed so
// that its rocket meets its own shelf or its own body kills itself at the start and its threat is
// gone (one such level was played like that).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "enemies/EnemyBazookaBehaviour.h"
#include "enemies/EnemyController.h"
#include "levels/GameplayeHelper.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderBackend.h"
#include "player/CharacterLifes.h"
#include "player/RocketBehaviour.h"
#include "tests/support/ShippedAssetsFixture.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

struct BazookaLevel {
    GameMode mode;
    int level;
};

// The levels of both catalogues whose templates place a bazooka enemy.
std::vector<BazookaLevel> LevelsWithBazookas() {
    std::vector<BazookaLevel> out;
    const fs::path assets = VK_SOURCE_ASSETS_DIR;
    const struct {
        GameMode mode;
        const char* prefix;
    } catalogues[] = {{GameMode::Standard, "Levels/Level"}, {GameMode::Rocket, "LevelsRocket/LevelRocket"}};
    for (const auto& c : catalogues) {
        for (int n = 1;; ++n) {
            std::ifstream file(assets / (c.prefix + std::to_string(n) + ".json"));
            if (!file) break;
            const std::string text{std::istreambuf_iterator<char>(file), {}};
            if (text.find("Prefabs/Enemies/EnemyBazooka") != std::string::npos) out.push_back({c.mode, n});
        }
    }
    return out;
}

class ShippedBazookasTest : public test::ShippedAssetsFixture {};

TEST_F(ShippedBazookasTest, EachStaysStandingAndItsRocketsBurstOnTheGunner) {
    const std::vector<BazookaLevel> levels = LevelsWithBazookas();
    ASSERT_FALSE(levels.empty());
    for (const BazookaLevel& l : levels) {
        SCOPED_TRACE(std::string(GameModeName(l.mode)) + " level " + std::to_string(l.level));
        ASSERT_TRUE(GameplayeHelper::InitializeGameData(l.mode, l.level));
        runtime_->LoadScene("GameRoom");
        runtime_->FlushSceneLoad();
        const std::vector<EnemyBazookaBehaviour*> bazookas =
            runtime_->FindObjectsOfType<EnemyBazookaBehaviour>();
        const CharacterLifes* gunner = runtime_->FindObjectOfType<CharacterLifes>();
        ASSERT_FALSE(bazookas.empty());
        ASSERT_NE(gunner, nullptr);
        const Vector2 chest = gunner->transform().position() + Vector2{0.0f, 0.8f};

        // Every rocket each bazooka fires in the first ten seconds, and where it went off.
        std::map<const EnemyBazookaBehaviour*, std::map<const GameObject*, Ref<GameObject>>> fired;
        std::map<const EnemyBazookaBehaviour*, std::vector<Vector2>> bursts;
        for (int frame = 0; frame < 500; ++frame) {
            Frames(1);
            for (const EnemyBazookaBehaviour* b : bazookas) {
                if (b->loadedRocket) fired[b].emplace(b->loadedRocket.get(), b->loadedRocket);
                for (auto it = fired[b].begin(); it != fired[b].end();) {
                    const GameObject* rocket = it->second.get();
                    const RocketBehaviour* behaviour =
                        rocket ? rocket->GetComponent<RocketBehaviour>() : nullptr;
                    if (behaviour && behaviour->exploding)
                        bursts[b].push_back(rocket->transform().position());
                    if (!behaviour || behaviour->exploding)
                        it = fired[b].erase(it);
                    else
                        ++it;
                }
            }
        }
        for (const EnemyBazookaBehaviour* b : bazookas) {
            SCOPED_TRACE(b->gameObject().name);
            EXPECT_FALSE(b->enemyController->IsDead()) << "killed with no shot fired";
            ASSERT_FALSE(bursts[b].empty()) << "none of its rockets went off";
            const Vector2 first = bursts[b].front();
            EXPECT_LT((first - chest).Magnitude(), RocketBehaviour::explosionRadius)
                << "its first rocket went off at " << first.x << ", " << first.y;
        }
    }
}

}  // namespace
