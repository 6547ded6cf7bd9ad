// The shipped necromancer raising the level's dead: when, whom, how often, and what its own death
// changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameActions.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyNecroBehaviour.h"
#include "enemies/NecroTombstoneBehaviour.h"
#include "enemies/Ragdoll2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct NecromancerTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        GameActions::OnSpecificEnemyRessurection.Register(this, "raised",
                                                          [this](GameObject* o) { raised.push_back(o); });
    }
    void TearDown() override {
        GameActions::OnSpecificEnemyRessurection.Unregister(this, "raised");
        GameplayFixture::TearDown();
    }
    EnemyController* Place(const std::string& tpl, Vector2 feet) {
        GameObject* o = Templates::Instantiate(tpl, feet, 0.0f);
        EXPECT_NE(o, nullptr);
        return o ? o->GetComponent<EnemyController>() : nullptr;
    }
    // Plain enemies first, the necromancer last, as a level file builds them.
    void Build(int plain, const std::string& necroFields = "") {
        for (int i = 0; i < plain; ++i)
            enemies.push_back(Place("Prefabs/Enemies/Enemy", {2.0f + 1.5f * i, -1.0f}));
        std::string tpl = "Prefabs/Enemies/EnemyNecromancer";
        if (!necroFields.empty()) {
            tpl = "Test/Necro" + std::to_string(++variants);
            WriteResource(
                tpl + ".json",
                R"({"template": "Prefabs/Enemies/EnemyNecromancer", "overrides": {"EnemyNecroBehaviour": )" +
                    necroFields + "}}");
        }
        necro = Place(tpl, {-2.0f, -1.0f});
        behaviour = necro->gameObject().GetComponent<EnemyNecroBehaviour>();
        Steps(1);
    }
    // Seconds from a death to the raised enemy standing: delay, fade out, travel.
    float RaiseTime() const {
        return behaviour->ressurectionDelay + behaviour->appearingTime + behaviour->travelTime;
    }
    void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }
    int Alive() const {
        int n = 0;
        for (auto* e : enemies) n += e->IsDead() ? 0 : 1;
        return n;
    }

    std::vector<EnemyController*> enemies;
    EnemyController* necro = nullptr;
    EnemyNecroBehaviour* behaviour = nullptr;
    std::vector<GameObject*> raised;
    int variants = 0;  // templates are cached by path: each variant gets a path of its own
};

TEST_F(NecromancerTest, ADeadEnemyStandsAgainAtItsStartOnlyAfterTheWholeSequence) {
    Build(1);
    ASSERT_EQ(behaviour->Enemies.size(), 2u) << "every enemy of the level, itself included";
    EnemyController* e = enemies[0];
    e->OnExplosion();
    ASSERT_EQ(EnemyController::ENEMIES_ALIVE, 1);
    auto* tomb = e->Tombstone ? e->Tombstone->GetComponent<NecroTombstoneBehaviour>() : nullptr;
    ASSERT_NE(tomb, nullptr);
    EXPECT_NEAR(tomb->transform().position().x, 2.0f, 1e-4f) << "the stone stands where its enemy will stand";
    GameObject* stone = tomb->TombTransform.get();
    const Vector2 hidden = stone->transform().localPosition();
    Seconds(1.0f);
    e->gameObject().GetComponent<Rigidbody2D>()->SetVelocity({1.5f, 0.0f});  // the body drifts off its spot

    Seconds(behaviour->ressurectionDelay - 1.0f + 0.3f);
    EXPECT_EQ(necro->animator->currentState(), EnemyNecroBehaviour::kSummonState);
    EXPECT_GT(stone->transform().localPosition().y, hidden.y + 1.0f)
        << "the tombstone rises as the body fades";
    Seconds(behaviour->appearingTime);
    EXPECT_NEAR(e->gameObject().GetComponentInChildren<SpriteRenderer>()->color.a, 0.0f, 1e-3f);
    EXPECT_EQ(necro->animator->currentState(), EnemyNecroBehaviour::kIdleState);
    Seconds(RaiseTime() - behaviour->ressurectionDelay - behaviour->appearingTime - 0.5f);
    EXPECT_TRUE(e->IsDead()) << "still on its way";
    EXPECT_TRUE(raised.empty());

    Seconds(0.6f);
    EXPECT_FALSE(e->IsDead());
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 2);
    EXPECT_EQ(raised, (std::vector<GameObject*>{&e->gameObject()}));
    EXPECT_EQ(e->transform().position(), (Vector2{2.0f, -1.0f}));
    EXPECT_FALSE(e->ragdoll->RagdollEnabled());
    Seconds(behaviour->appearingTime + 0.5f);
    EXPECT_NEAR(e->gameObject().GetComponentInChildren<SpriteRenderer>()->color.a, 1.0f, 1e-3f);
    EXPECT_LT(stone->transform().localPosition().y, hidden.y + 0.01f) << "and the stone sinks again";
}

TEST_F(NecromancerTest, ANecromancerKilledWhileRaisingFinishesThatRaisingAndNoOther) {
    Build(1);
    EnemyController* e = enemies[0];
    e->OnExplosion();
    Seconds(1.0f);
    necro->OnExplosion();
    ASSERT_EQ(EnemyController::ENEMIES_ALIVE, 0) << "both down: a level would count this as won";
    Seconds(RaiseTime());
    EXPECT_FALSE(e->IsDead()) << "the raising already under way still ends";
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 1);
    EXPECT_TRUE(necro->IsDead()) << "it does not raise itself";

    e->OnExplosion();
    Seconds(3.0f * RaiseTime());
    EXPECT_TRUE(e->IsDead()) << "a dead necromancer starts nothing";
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0);
}

TEST_F(NecromancerTest, OneRandomDeadEnemyPerRaisingOrAllAtOnce) {
    struct Case {
        const char* fields;
        int raisedByFirstRun;
    } cases[] = {{R"({"RessurectAll": false})", 1}, {R"({"RessurectAll": true})", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Build(3, c.fields);
        for (auto* e : enemies) e->OnExplosion();
        Seconds(RaiseTime() + 0.1f);
        EXPECT_EQ(Alive(), c.raisedByFirstRun);
        EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 1 + c.raisedByFirstRun);
        // The rest follow, one run at a time.
        Seconds(3.0f * (RaiseTime() + 0.1f));
        EXPECT_EQ(Alive(), 3);
        for (auto* e : enemies) runtime->Destroy(&e->gameObject());
        runtime->Destroy(&necro->gameObject());
        Steps(1);
        enemies.clear();
        raised.clear();
        ASSERT_EQ(EnemyController::ENEMIES_ALIVE, 0);
    }
}

}  // namespace
