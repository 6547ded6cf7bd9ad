/*
 * Checks what one blast does to the objects around it: which it pushes and how hard, which it
 * tells, and what number it returns. The fixture's boxes append their names to a shared list when
 * told, so a test places boxes, steps the simulation, fires the blast and then reads that list and
 * the velocities. The last test fires the same blast at shipped enemy and hostage templates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Explodable.h"
#include "core/Explosion.h"
#include "core/GameActions.h"
#include "enemies/HostageController.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct ExplosionTest : GameplayFixture {
    // A loose dynamic box of mass 1 that writes its name into `told` when a blast reaches it.
    GameObject* Loose(const std::string& name, Vector2 at, int layer = 0) {
        GameObject* o = runtime->CreateObject(name);
        o->layer = layer;
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetMass(1.0f);
        // The name is captured by copy because the listener runs after this call has ended and its
        // argument may be gone.
        o->AddComponent<Explodable>()->OnExplosionEvent.AddListener([this, name] { told.push_back(name); });
        return o;
    }
    static Vector2 Velocity(GameObject* o) { return o->GetComponent<Rigidbody2D>()->velocity(); }
    std::vector<std::string> told;
};

TEST_F(ExplosionTest, PushesEachBodyByItsPushRuleAndTellsEveryObjectInTheCircle) {
    struct Case {
        const char* what;
        Explosion::Push push;
        float power;
        // Expected speed after one step of bodies at 1 and 1.5 units (mass 1).
        float nearSpeed, farSpeed;
    };
    // Must equal the length of one fixture step, since a force is expected to add power * distance
    // * dt: 100 * 1.5 * 0.02 = 3 for the far box and 2 for the near one.
    const float dt = 0.02f;
    const Case cases[] = {
        {"force grows with the distance", Explosion::Push::ForceByOffset, 100.0f, 100.0f * 1.0f * dt,
         100.0f * 1.5f * dt},
        {"impulse is the same at any distance", Explosion::Push::ImpulseAlongDirection, 3.0f, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        GameObject* nearBox = Loose("near", {1.0f, 0.0f});
        GameObject* farBox = Loose("far", {0.0f, -1.5f});
        GameObject* outside = Loose("outside", {3.0f, 0.0f});
        GameObject* bullet = Loose("bullet", {-1.0f, 0.0f}, kBullet);
        Steps(1);
        Explosion::Settings s;
        s.centre = {0.0f, 0.0f};
        s.radius = 2.0f;
        s.power = c.power;
        s.push = c.push;
        s.pushes = Explosion::NotABullet;
        // Near, far and bullet lie within 2 units; outside, at 3, does not. The bullet counts
        // although it is not pushed, so the result is the number told.
        EXPECT_EQ(Explosion::Blast(s), 3);
        // A force shows in the velocity only once a step has applied it.
        Steps(1);
        EXPECT_NEAR(Velocity(nearBox).x, c.nearSpeed, 1e-3f);
        EXPECT_NEAR(Velocity(nearBox).y, 0.0f, 1e-3f);
        EXPECT_NEAR(Velocity(farBox).y, -c.farSpeed, 1e-3f);
        EXPECT_EQ(Velocity(outside), (Vector2{}));
        EXPECT_EQ(Velocity(bullet), (Vector2{})) << "bullets are not pushed";
        EXPECT_EQ(told, (std::vector<std::string>{"near", "far", "bullet"})) << "but they are told";
        // Boxes left behind would sit in the next case's circle and raise its count above 3.
        for (GameObject* o : {nearBox, farBox, outside, bullet}) runtime->Destroy(o);
        Steps(1);
    }
}

TEST_F(ExplosionTest, AnObjectDestroyedByAnEarlierReactionIsPassedOver) {
    GameObject* first = Loose("first", {0.5f, 0.0f});
    GameObject* second = Loose("second", {1.0f, 0.0f});
    first->GetComponent<Explodable>()->OnExplosionEvent.AddListener(
        [this, second] { runtime->Destroy(second); });
    Steps(1);
    // The victim lies inside the default circle too, but it is destroyed before its turn, so it is
    // neither told nor counted.
    EXPECT_EQ(Explosion::Blast({}), 1);
    EXPECT_EQ(told, (std::vector<std::string>{"first"}));
}

TEST_F(ExplosionTest, TheTellRuleCanKeepAnObjectOutOfTheReaction) {
    Loose("fragment", {0.5f, 0.0f});
    Loose("crate", {-0.5f, 0.0f});
    Steps(1);
    Explosion::Settings s;
    s.tells = [](const GameObject& o) { return o.name != "fragment"; };
    Explosion::Blast(s);
    EXPECT_EQ(told, (std::vector<std::string>{"crate"}));
}

TEST_F(ExplosionTest, ShippedFiguresAreWiredToTheirExplosionReaction) {
    int hostageDeaths = 0;
    GameActions::OnHostageDie.Register(this, "hostage", [&] { ++hostageDeaths; });
    GameObject* enemy = Templates::Instantiate("Prefabs/Enemies/Enemy", {1.0f, -0.5f}, 0.0f);
    GameObject* hostage = Templates::Instantiate("Prefabs/Enemies/Hostage", {-1.0f, -0.5f}, 0.0f);
    GameObject* farEnemy = Templates::Instantiate("Prefabs/Enemies/Enemy", {6.0f, -0.5f}, 0.0f);
    ASSERT_TRUE(enemy && hostage && farEnemy);
    Steps(1);
    Explosion::Blast({});
    EXPECT_TRUE(enemy->GetComponent<EnemyController>()->IsDead());
    EXPECT_FALSE(farEnemy->GetComponent<EnemyController>()->IsDead());
    EXPECT_TRUE(hostage->GetComponent<HostageController>()->isDead);
    EXPECT_EQ(hostageDeaths, 1);
    // Two enemies were created and one died; the hostage is not part of this count.
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 1);
    // The listener refers to a local counter, so it must leave the shared channel before the test
    // returns.
    GameActions::OnHostageDie.Unregister(this, "hostage");
}

}  // namespace
