// The shipped golem: it dies as one enemy and falls apart into rocks that are no enemies at all.
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyController.h"
#include "enemies/EnemyGolemBehaviour.h"
#include "enemies/GolemFragmentBehaviour.h"
#include "enemies/RagdollBone.h"
#include "platform/physics/HingeJoint2D.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct GolemTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        auto clips = GameplayClips();
        for (int i = 1; i <= 3; ++i)
            clips.push_back({GolemFragmentBehaviour::kSoundPrefix + std::to_string(i), 0.1f});
        WriteClips(clips);
    }
    int RockSounds() const {
        int n = 0;
        for (int i = 1; i <= 3; ++i) n += Played(GolemFragmentBehaviour::kSoundPrefix + std::to_string(i));
        return n;
    }
};

TEST_F(GolemTest, AShotGolemFallsApartIntoHeavierRocksAndItsBirdFliesOff) {
    GameObject* g = Templates::Instantiate("Prefabs/Enemies/EnemyGolem", {0.0f, -1.0f}, 0.0f);
    ASSERT_NE(g, nullptr);
    auto* golem = g->GetComponent<EnemyGolemBehaviour>();
    auto* enemy = g->GetComponent<EnemyController>();
    ASSERT_EQ(enemy->GolemBehav.get(), golem);
    EXPECT_TRUE(golem->staticBird->activeInHierarchy());
    EXPECT_FALSE(golem->animateBird->activeInHierarchy());
    Steps(1);
    Bullet({-4.0f, 0.0f}, {1.0f, 0.0f});
    Steps(20);
    ASSERT_TRUE(enemy->IsDead());
    Steps(1);
    auto bones = g->GetComponentsInChildren<RagdollBone>(true);
    ASSERT_EQ(bones.size(), 10u);
    for (RagdollBone* bone : bones) {
        SCOPED_TRACE(bone->gameObject().name);
        EXPECT_EQ(bone->gameObject().GetComponent<HingeJoint2D>(), nullptr)
            << "no joint holds the rocks together";
        EXPECT_FLOAT_EQ(bone->gameObject().GetComponent<Rigidbody2D>()->mass(), 10.0f * golem->MassModifier);
        EXPECT_NE(bone->gameObject().GetComponent<GolemFragmentBehaviour>(), nullptr);
    }
    EXPECT_FALSE(golem->staticBird->activeInHierarchy());
    EXPECT_TRUE(golem->animateBird->activeInHierarchy());

    // More hits on the rocks: the golem does not die again and the rocks do not get heavier.
    Bullet({-4.0f, 0.0f}, {1.0f, 0.0f});
    golem->OnEnemyRagdollEnabled();
    enemy->OnExplosion();
    Steps(20);
    for (RagdollBone* bone : bones)
        EXPECT_FLOAT_EQ(bone->gameObject().GetComponent<Rigidbody2D>()->mass(), 10.0f * golem->MassModifier);
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0) << "its rocks are not enemies";
}

TEST_F(GolemTest, ARockClattersOnlyAboveItsThresholdSpeed) {
    struct Case {
        float speed;
        int sounds;
    } cases[] = {{1.0f, 0}, {2.0f, 0}, {2.5f, 1}, {8.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        GameObject* rock = runtime->CreateObject("Rock");
        rock->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        rock->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
        rock->AddComponent<GolemFragmentBehaviour>();
        rock->transform().SetPosition({0.0f, 0.0f});
        GameObject* wall = Wall({-1.0f, 0.0f}, {0.4f, 2.0f});
        rock->GetComponent<Rigidbody2D>()->SetVelocity({-c.speed, 0.0f});
        const int before = RockSounds();
        Steps(40);
        EXPECT_EQ(RockSounds() - before, c.sounds);
        runtime->Destroy(rock);
        runtime->Destroy(wall);
        Steps(1);
    }
}

}  // namespace
