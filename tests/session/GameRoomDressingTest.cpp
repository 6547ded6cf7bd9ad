// The game room dresses every enemy in its world's look: the scene, not only the dresser, has to
// be wired for it (a room once left every world in the first world's look).
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemySkin.h"
#include "levels/GameplayeHelper.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/ShippedAssetsFixture.h"

using namespace vk;

namespace {

class GameRoomDressingTest : public test::ShippedAssetsFixture {};

TEST_F(GameRoomDressingTest, EveryEnemyWearsItsWorldsLook) {
    struct Case {
        int level;
        const char* head;
    };
    const Case cases[] = {{1, "enemy_w1_head"}, {24, "enemy_w2_head"}, {44, "enemy_w3_head"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameplayeHelper::InitializeGameData(GameMode::Standard, c.level);
        runtime_->LoadScene("GameRoom");
        runtime_->FlushSceneLoad();
        Frames(2);
        int dressed = 0;
        for (EnemySkin* skin : runtime_->FindObjectsOfType<EnemySkin>()) {
            for (const auto& part : skin->skinParts) {
                const SpriteRenderer* renderer = part.get();
                if (!renderer || renderer->gameObject().name != "Head") continue;
                // Special enemies (the necromancer, the golem) keep their own heads.
                if (renderer->sprite.rfind("enemy_w", 0) != 0) continue;
                EXPECT_EQ(renderer->sprite, c.head);
                ++dressed;
            }
        }
        EXPECT_GT(dressed, 0) << "the level has plain enemies to dress";
    }
}

}  // namespace
