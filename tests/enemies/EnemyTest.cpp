#include <gtest/gtest.h>

#include <utility>

#include "core/GameActions.h"
#include "enemies/EnemiesSkinsSetter.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySkin.h"
#include "enemies/EnemyWound.h"
#include "enemies/HostageController.h"
#include "enemies/Ragdoll2D.h"
#include "enemies/RagdollBone.h"
#include "enemies/WoundsManager.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

class TestNecromancer : public Component, public IEnemyNecromancer {
    VK_COMPONENT(TestNecromancer)
};

// Shipped enemy and hostage templates on a world without gravity, standing in open space.
struct EnemyTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        causeListener = GameActions::OnEnemyDeathWithCause.Add([this](EnemyController* e, DeathCause c) {
            causes.emplace_back(e, c);
            events.push_back("cause");
        });
        GameActions::OnEnemyDie.Register(this, "die", [this] {
            events.push_back("die alive=" + std::to_string(EnemyController::ENEMIES_ALIVE));
        });
        GameActions::OnSpecificEnemyDie.Register(this, "specific",
                                                 [this](GameObject*) { events.push_back("specific"); });
        GameActions::OnEnemyRessurection.Register(this, "back", [this] {
            events.push_back("back alive=" + std::to_string(EnemyController::ENEMIES_ALIVE));
        });
        GameActions::OnSpecificEnemyRessurection.Register(
            this, "backSpecific", [this](GameObject*) { events.push_back("backSpecific"); });
        GameActions::OnHostageDie.Register(this, "hostage", [this] { ++hostageDeaths; });
        comboListener = GameActions::OnBulletCombo.Add([this](int n) { combos.push_back(n); });
    }
    void TearDown() override {
        GameActions::OnEnemyDeathWithCause.Remove(causeListener);
        GameActions::OnBulletCombo.Remove(comboListener);
        GameActions::OnEnemyDie.Unregister(this, "die");
        GameActions::OnSpecificEnemyDie.Unregister(this, "specific");
        GameActions::OnEnemyRessurection.Unregister(this, "back");
        GameActions::OnSpecificEnemyRessurection.Unregister(this, "backSpecific");
        GameActions::OnHostageDie.Unregister(this, "hostage");
        GameplayFixture::TearDown();
    }
    EnemyController* Enemy(Vector2 feet) {
        GameObject* e = Templates::Instantiate("Prefabs/Enemies/Enemy", feet, 0.0f);
        EXPECT_NE(e, nullptr);
        return e ? e->GetComponent<EnemyController>() : nullptr;
    }
    HostageController* Hostage(Vector2 feet) {
        GameObject* h = Templates::Instantiate("Prefabs/Enemies/Hostage", feet, 0.0f);
        EXPECT_NE(h, nullptr);
        return h ? h->GetComponent<HostageController>() : nullptr;
    }
    // A loose box on `layer` moving at `velocity`.
    GameObject* Thrown(Vector2 at, Vector2 velocity, int layer) {
        GameObject* box = runtime->CreateObject("Thrown");
        box->layer = layer;
        box->transform().SetPosition(at);
        box->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
        auto* body = box->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetVelocity(velocity);
        return box;
    }
    static bool RagdollOn(Component* figure) {
        return figure->gameObject().GetComponent<Ragdoll2D>()->RagdollEnabled();
    }

    int causeListener = 0, comboListener = 0;
    std::vector<std::pair<EnemyController*, DeathCause>> causes;
    std::vector<std::string> events;
    std::vector<int> combos;
    int hostageDeaths = 0;
};

TEST_F(EnemyTest, ABulletThroughThreeEnemiesKillsEachOneFliesOnAndCountsTheCombo) {
    EnemyController* a = Enemy({-2.0f, -1.0f});
    EnemyController* b = Enemy({0.0f, -1.0f});
    EnemyController* c = Enemy({2.0f, -1.0f});
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 3);
    Steps(1);
    GameObject* bullet = Bullet({-5.0f, 0.0f}, {1.0f, 0.0f});
    for (int i = 0; i < 20; ++i) Steps(1);
    EXPECT_TRUE(a->IsDead() && b->IsDead() && c->IsDead());
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0);
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(causes.size(), 3u);
    for (auto& [enemy, cause] : causes) EXPECT_EQ(cause, DeathCause::Bullet);
    // The cause is reported before the death itself, and the count is already down when it is raised.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "cause");
    EXPECT_EQ(events[1], "die alive=2");
    EXPECT_EQ(events[2], "specific");
    EXPECT_FALSE(bullet->isDestroyed());
    EXPECT_NEAR(bullet->GetComponent<Rigidbody2D>()->velocity().Magnitude(), 25.0f, 1e-3f);
    EXPECT_EQ(Played("snd_lighting_bolt_destruction_on_death"), 3);
    EXPECT_EQ(Played("snd_death_enemy_1") + Played("snd_death_enemy_2") + Played("snd_death_enemy_3"), 3);
}

TEST_F(EnemyTest, DeathTurnsTheFigureIntoHingedBonesOfMassTenAndDropsTheWeapon) {
    EnemyController* e = Enemy({0.0f, -1.0f});
    GameObject* weapon = e->weaponObject.get();
    ASSERT_NE(weapon, nullptr);
    Steps(1);
    e->OnExplosion();
    EXPECT_TRUE(RagdollOn(e));
    auto bones = e->gameObject().GetComponentsInChildren<RagdollBone>(true);
    ASSERT_EQ(bones.size(), 10u) << "head, torso, two upper and lower arms, two upper and lower legs";
    for (RagdollBone* bone : bones) {
        SCOPED_TRACE(bone->gameObject().name);
        auto* body = bone->gameObject().GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ(body->mass(), 10.0f);
        auto* hinge = bone->gameObject().GetComponent<HingeJoint2D>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_TRUE(hinge->useLimits());
        EXPECT_FLOAT_EQ(hinge->limits().min, -35.0f);
        EXPECT_FLOAT_EQ(hinge->limits().max, 35.0f);
        EXPECT_NE(hinge->connectedBody().get(), nullptr);
    }
    EXPECT_FALSE(e->weaponObject);
    EXPECT_EQ(weapon->transform().parent(), nullptr);
    ASSERT_NE(weapon->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(weapon->GetComponent<Rigidbody2D>()->velocity(), (Vector2{0.0f, 10.0f}));
    Steps(50);  // the ragdoll falls apart under a blow without blowing up
    for (RagdollBone* bone : bones)
        EXPECT_LT(Vector2::Distance(bone->transform().position(), e->transform().position()), 3.0f);
    // Bones stay within their hinge limits.
    for (RagdollBone* bone : bones) {
        auto* hinge = bone->gameObject().GetComponent<HingeJoint2D>();
        EXPECT_LE(std::fabs(hinge->jointAngle()), 36.0f) << bone->gameObject().name;
    }
}

TEST_F(EnemyTest, ASecondBulletThroughADeadEnemyOnlyPushesIt) {
    EnemyController* e = Enemy({0.0f, -1.0f});
    Steps(1);
    Bullet({-5.0f, 0.0f}, {1.0f, 0.0f});
    for (int i = 0; i < 15; ++i) Steps(1);
    ASSERT_TRUE(e->IsDead());
    const size_t eventsAfterDeath = events.size();
    const int sounds = Played("snd_lighting_bolt_destruction_on_death");
    auto* torso = e->gameObject().transform().Find("Torso")->gameObject().GetComponent<Rigidbody2D>();
    torso->SetVelocity({});
    Bullet({-5.0f, 0.0f}, {1.0f, 0.0f});
    for (int i = 0; i < 15; ++i) Steps(1);
    EXPECT_EQ(events.size(), eventsAfterDeath);
    EXPECT_EQ(combos, (std::vector<int>{1}));
    EXPECT_EQ(Played("snd_lighting_bolt_destruction_on_death"), sounds);
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0);
}

TEST_F(EnemyTest, HardContactsKillFromTheThresholdSpeedOnByWhatHit) {
    struct Case {
        const char* what;
        int layer;
        float speed;
        bool dies;
        DeathCause cause;
    };
    const Case cases[] = {
        {"crate just below", 0, 3.99f, false, DeathCause::OtherObject},
        {"crate at the threshold", 0, 4.0f, true, DeathCause::OtherObject},
        {"enemy body", kEnemy, 6.0f, true, DeathCause::OtherEnemy},
        {"grenade", kGrenade, 12.0f, false, DeathCause::Grenade},
        {"rocket", kRocket, 12.0f, false, DeathCause::Grenade},
        {"trampoline", kTrampoline, 12.0f, false, DeathCause::Grenade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        causes.clear();
        EnemyController* e = Enemy({0.0f, -1.0f});
        GameObject* box = Thrown({1.2f, -0.2f}, {-c.speed, 0.0f}, c.layer);
        for (int i = 0; i < 30; ++i) Steps(1);
        EXPECT_EQ(e->IsDead(), c.dies);
        EXPECT_EQ(RagdollOn(e), c.dies);
        if (c.dies) {
            ASSERT_EQ(causes.size(), 1u);
            EXPECT_EQ(causes[0].second, c.cause);
            EXPECT_EQ(causes[0].first, e);
        } else {
            EXPECT_TRUE(causes.empty());
        }
        runtime->Destroy(&e->gameObject());
        runtime->Destroy(box);
        Steps(1);
        EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0);
    }
}

TEST_F(EnemyTest, ASawKillsOnceAndFlingsTheFigureAwayFromIt) {
    EnemyController* e = Enemy({0.0f, -1.0f});
    Steps(1);
    e->HitByDeadlySaw({-1.0f, -1.0f}, 8.0f);
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_EQ(causes[0].second, DeathCause::DeadlySaw);
    EXPECT_TRUE(RagdollOn(e));
    const Vector2 v = e->gameObject().GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, 8.0f, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    e->HitByDeadlySaw({-1.0f, -1.0f}, 8.0f);
    EXPECT_EQ(causes.size(), 1u);
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0);
}

TEST_F(EnemyTest, FallingOutOfThePlayAreaKillsWithoutARagdollAndCountsOnce) {
    EnemyController* e = Enemy({0.0f, -1.0f});
    EnemyController* other = Enemy({3.0f, -1.0f});
    Steps(1);
    ASSERT_EQ(EnemyController::ENEMIES_ALIVE, 2);
    e->gameObject().GetComponent<Rigidbody2D>()->SetPosition({0.0f, -18.0f});  // below size / aspect
    Steps(5);
    EXPECT_TRUE(e->IsDead());
    EXPECT_FALSE(RagdollOn(e));
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 1);
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_EQ(causes[0].second, DeathCause::Falling);
    EXPECT_FALSE(other->IsDead());
    runtime->Destroy(&e->gameObject());
    Steps(1);
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 1) << "destroying a dead enemy changes nothing";
    runtime->Destroy(&other->gameObject());
    Steps(1);
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0) << "destroying a living one counts it out";
}

TEST_F(EnemyTest, AResurrectedEnemyStandsAtItsStartingPoseCountedAliveWithItsRagdollOff) {
    EnemyController* e = Enemy({1.0f, -1.0f});
    Steps(1);
    e->HitByDeadlySaw({0.0f, -1.0f}, 6.0f);
    Steps(20);
    ASSERT_TRUE(e->IsDead());
    events.clear();
    e->Ressurect();
    EXPECT_EQ(events, (std::vector<std::string>{"back alive=1", "backSpecific"}));
    EXPECT_FALSE(e->IsDead());
    EXPECT_FALSE(RagdollOn(e));
    EXPECT_EQ(e->transform().position(), (Vector2{1.0f, -1.0f}));
    Steps(1);
    for (RagdollBone* bone : e->gameObject().GetComponentsInChildren<RagdollBone>(true)) {
        EXPECT_EQ(bone->gameObject().GetComponent<Rigidbody2D>(), nullptr) << bone->gameObject().name;
        EXPECT_EQ(bone->gameObject().GetComponent<HingeJoint2D>(), nullptr) << bone->gameObject().name;
    }
    for (auto& w : e->woundsManager->wounds) EXPECT_FALSE(w->activeWound && w->activeWound->activeSelf());
    e->Ressurect();
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 1) << "a living enemy is not resurrected twice";
    e->OnExplosion();
    EXPECT_TRUE(e->IsDead());
    EXPECT_TRUE(RagdollOn(e)) << "the ragdoll comes on again after a resurrection";
}

TEST_F(EnemyTest, TombstonesOnlyWithANecromancerAndOnePerEnemy) {
    WriteResource("Prefabs/Props/Tombstone.json", R"({"name": "Tombstone"})");
    auto tombs = [&] {
        int n = 0;
        for (auto& o : runtime->Objects())
            if (o->name == "Tombstone" && !o->isDestroyed()) ++n;
        return n;
    };
    EnemyController* plain = Enemy({-2.0f, -1.0f});
    plain->OnExplosion();
    EXPECT_EQ(tombs(), 0);

    runtime->CreateObject("Necromancer")->AddComponent<TestNecromancer>();
    EnemyController* a = Enemy({0.0f, -1.0f});
    EnemyController* b = Enemy({2.0f, -1.0f});
    a->OnExplosion();
    b->OnExplosion();
    EXPECT_EQ(tombs(), 2);
    a->Ressurect();
    a->OnExplosion();
    EXPECT_EQ(tombs(), 2);
}

TEST_F(EnemyTest, ABulletThroughAWoundAreaShowsOneWoundAndABloodBurstThatGoesAway) {
    EnemyController* e = Enemy({0.0f, -1.0f});
    Steps(1);
    Bullet({-5.0f, -1.0f + 0.96f + 0.29f + 0.28f}, {1.0f, 0.0f});  // head height
    for (int i = 0; i < 15; ++i) Steps(1);
    auto* head =
        e->gameObject().transform().Find("Torso/Head/HeadWound")->gameObject().GetComponent<EnemyWound>();
    ASSERT_TRUE(head->activeWound);
    int shown = 0;
    for (auto& pic : head->woundRenderers) shown += pic->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    auto bursts = runtime->FindObjectsOfType<ParticleSystem>();
    EXPECT_FALSE(bursts.empty());
    Steps(110);
    EXPECT_TRUE(runtime->FindObjectsOfType<ParticleSystem>().empty()) << "blood is cleared after two seconds";

    head->DisableWound();
    EXPECT_FALSE(head->activeWound->activeSelf());
    head->EnableWound(true);
    EXPECT_FALSE(head->activeWound->activeSelf()) << "a hidden wound stays silent";
    EXPECT_TRUE(runtime->FindObjectsOfType<ParticleSystem>().empty());
}

TEST_F(EnemyTest, AnExplosionShowsWoundsWithoutBlood) {
    EnemyController* e = Enemy({0.0f, -1.0f});
    e->OnExplosion();
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_EQ(causes[0].second, DeathCause::Grenade);
    int shown = 0;
    for (auto& w : e->woundsManager->wounds) shown += w->activeWound ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(runtime->FindObjectsOfType<ParticleSystem>().empty());
}

TEST_F(EnemyTest, WorldAtlasesDressEveryEnemyAndAnUnknownWorldLeavesThemAsTheyAre) {
    EnemyController* e = Enemy({0.0f, -1.0f});
    auto* setter = runtime->CreateObject("Skins")->AddComponent<EnemiesSkinsSetter>();
    auto* head = e->gameObject().transform().Find("Torso/Head")->gameObject().GetComponent<SpriteRenderer>();
    setter->SetEnemiesSkins(2);
    EXPECT_EQ(head->sprite, "enemy_w2_head");
    setter->SetEnemiesSkins(1);
    EXPECT_EQ(head->sprite, "enemy_w1_head");
    LogCapture log;
    setter->SetEnemiesSkins(7);
    EXPECT_EQ(head->sprite, "enemy_w1_head");
    bool logged = false;
    for (const LogLine& l : log.Lines()) logged |= l.text == "No enemy atlas for world 7";
    EXPECT_TRUE(logged);
}

TEST_F(EnemyTest, HideSpriteRenderersKeepsColoursAndSetsOpacity) {
    EnemyController* e = Enemy({0.0f, -1.0f});
    e->HideSpriteRenderers(0.25f);
    for (SpriteRenderer* s : e->gameObject().GetComponentsInChildren<SpriteRenderer>(true)) {
        EXPECT_FLOAT_EQ(s->color.a, 0.25f);
        EXPECT_FLOAT_EQ(s->color.r, 1.0f);
    }
}

TEST_F(EnemyTest, AHostageDiesOnceFromABulletAndIsFlungByIt) {
    HostageController* h = Hostage({0.0f, -1.0f});
    Steps(1);
    Bullet({-5.0f, 0.0f}, {1.0f, 0.0f});
    for (int i = 0; i < 15; ++i) Steps(1);
    EXPECT_TRUE(h->isDead);
    EXPECT_TRUE(RagdollOn(h));
    EXPECT_EQ(hostageDeaths, 1);
    EXPECT_EQ(Played("snd_death_hostage"), 1);
    h->OnExplosion();
    EXPECT_EQ(hostageDeaths, 1);
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0) << "a hostage is not an enemy";
}

TEST_F(EnemyTest, HostageContactsCountRocketsButNotGrenadesTrampolinesOrSlowBodies) {
    struct Case {
        const char* what;
        int layer;
        float speed;
        bool dies;
    };
    for (Case c : {Case{"slow crate", 0, 3.99f, false}, Case{"crate", 0, 4.0f, true},
                   Case{"rocket", kRocket, 6.0f, true}, Case{"grenade", kGrenade, 12.0f, false},
                   Case{"trampoline", kTrampoline, 12.0f, false}}) {
        SCOPED_TRACE(c.what);
        hostageDeaths = 0;
        HostageController* h = Hostage({0.0f, -1.0f});
        GameObject* box = Thrown({1.2f, -0.2f}, {-c.speed, 0.0f}, c.layer);
        for (int i = 0; i < 30; ++i) Steps(1);
        EXPECT_EQ(h->isDead, c.dies);
        EXPECT_EQ(hostageDeaths, c.dies ? 1 : 0);
        runtime->Destroy(&h->gameObject());
        runtime->Destroy(box);
        Steps(1);
    }
}

}  // namespace

VK_REGISTER_COMPONENT(TestNecromancer);
