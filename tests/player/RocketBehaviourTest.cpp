/*
 * Flies rockets through the physics of a test runtime and checks when they bounce, explode or
 * vanish. The fixture sets the shared static tuning and launches rockets with ShootRocket; the
 * tests then step until a contact count or a switched-off body shows the outcome. Three results
 * are told apart: an explosion (exploding set, explosion sound played), a quiet removal (exploding
 * still false, no sound) and a bounce that raises rocketCollisionsCount. Speed is 6 units per
 * second unless a test changes it, so the starting distance decides whether a rocket is armed on
 * contact.
 */
#include <gtest/gtest.h>

#include "core/Explodable.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/RocketBehaviour.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct RocketTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        auto clips = GameplayClips();
        clips.push_back({"snd_bazooka_explode", 0.1f});
        clips.push_back({"snd_bazooka_touch_wall", 0.1f});
        WriteClips(clips);
        // The tuning values are static and would carry over into later tests, so they are saved in
        // the member order of saved and put back in TearDown.
        saved = {RocketBehaviour::rocketSpeed, RocketBehaviour::explosionPower,
                 RocketBehaviour::explosionRadius, RocketBehaviour::rocketCollisionsLimit};
        RocketBehaviour::rocketSpeed = 6.0f;
        RocketBehaviour::explosionPower = 300.0f;
        RocketBehaviour::explosionRadius = 1.5f;
        RocketBehaviour::rocketCollisionsLimit = 3;
        RocketBehaviour::DESTROY_ROCKETS = false;
    }
    void TearDown() override {
        RocketBehaviour::rocketSpeed = saved.speed;
        RocketBehaviour::explosionPower = saved.power;
        RocketBehaviour::explosionRadius = saved.radius;
        RocketBehaviour::rocketCollisionsLimit = saved.limit;
        RocketBehaviour::DESTROY_ROCKETS = false;
        GameplayFixture::TearDown();
    }

    // A bare rocket like the bazooka's: a small bouncy circle on the Rocket layer, no gravity.
    RocketBehaviour* Rocket(Vector2 at, Vector2 direction) {
        GameObject* r = runtime->CreateObject("Rocket");
        r->layer = kRocket;
        r->transform().SetPosition(at);
        auto* body = r->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetMass(0.2f);
        auto* circle = r->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.12f);
        circle->SetSharedMaterial({0.0f, 1.0f});
        auto* rocket = r->AddComponent<RocketBehaviour>();
        rocket->ShootRocket(direction.Normalized());
        return rocket;
    }
    // A loose body on `layer`, to be pushed by blasts.
    Rigidbody2D* LooseBox(Vector2 at, int layer) {
        GameObject* box = Wall(at, {0.4f, 0.4f});
        box->layer = layer;
        auto* body = box->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        return body;
    }
    // Steps until the rocket has started vanishing (its body is switched off) or `maxSteps` ran out.
    void RunUntilVanishing(Ref<RocketBehaviour> rocket, int maxSteps = 400) {
        // The handle is tested before the body because a rocket may be destroyed during a step.
        // Running out of steps is not reported here, so callers check the outcome themselves.
        for (int i = 0; i < maxSteps && rocket && rocket->rocketRig->simulated(); ++i) Steps(1);
    }

    struct {
        float speed, power, radius;
        int limit;
    } saved{};
};

TEST_F(RocketTest, FliesAtTheSharedSpeedFacingItsMotion) {
    RocketBehaviour::rocketSpeed = 4.0f;
    RocketBehaviour* rocket = Rocket({0.0f, 0.0f}, {1.0f, 1.0f});
    Steps(3);
    // The launch direction (1, 1) is normalized first, so its length of about 1.41 must not show
    // up in the speed.
    EXPECT_NEAR(rocket->rocketRig->velocity().Magnitude(), 4.0f, 1e-3f);
    // Local up along the velocity: up-right is -45 degrees from the world's up.
    EXPECT_NEAR(rocket->transform().rotation(), -45.0f, 0.5f);
}

TEST_F(RocketTest, AFigureOrTheCharacterTouchedBeforeArmingIsIgnoredButCounts) {
    for (int layer : {int(kEnemy), int(kPlayer)}) {
        SCOPED_TRACE(layer);
        // The figure's centre is 0.5 away, at most 0.5 / 6 = 0.083 s of flight, so the contact
        // comes before arming.
        GameObject* figure = Wall({0.5f, 0.0f}, {0.3f, 2.0f});
        figure->layer = layer;
        Ref<RocketBehaviour> rocket = Ref<RocketBehaviour>::From(Rocket({0.0f, 0.0f}, {1.0f, 0.0f}));
        for (int i = 0; i < 10 && rocket->rocketCollisionsCount == 0; ++i) Steps(1);
        ASSERT_EQ(rocket->rocketCollisionsCount, 1);
        EXPECT_LT(runtime->time().time - rocket->creationTime, RocketBehaviour::ARMING_TIME);
        EXPECT_FALSE(rocket->exploding);
        EXPECT_TRUE(rocket->rocketRig->simulated()) << "still flying, bounced off";
        EXPECT_EQ(Played("snd_bazooka_explode"), 0);
        // Both objects go before the next layer's round, or the old figure would still stand in
        // the path.
        runtime->Destroy(&rocket->gameObject());
        runtime->Destroy(figure);
        Steps(1);
    }
}

TEST_F(RocketTest, ArmedItBlowsUpOnFiguresShotsAndOtherRocketsTakingABulletWithIt) {
    struct Case {
        const char* what;
        int layer;
    };
    for (Case c : {Case{"enemy", kEnemy}, Case{"character", kPlayer}, Case{"bullet", kBullet}}) {
        SCOPED_TRACE(c.what);
        // The play count adds up over the cases, so each one compares with its own starting value.
        const int before = Played("snd_bazooka_explode");
        // Three units at speed 6 take up to half a second, long enough for the rocket to arm.
        GameObject* target = Wall({3.0f, 0.0f}, {0.3f, 2.0f});
        target->layer = c.layer;
        Ref<GameObject> targetRef = target->ref();
        Ref<RocketBehaviour> rocket = Ref<RocketBehaviour>::From(Rocket({0.0f, 0.0f}, {1.0f, 0.0f}));
        RunUntilVanishing(rocket);
        ASSERT_TRUE(rocket);
        EXPECT_TRUE(rocket->exploding);
        EXPECT_EQ(rocket->rocketCollisionsCount, 1);
        EXPECT_EQ(Played("snd_bazooka_explode"), before + 1);
        // The extra step lets the bullet's removal take effect; from here on targetRef guards the
        // raw target pointer.
        Steps(1);
        EXPECT_EQ(static_cast<bool>(targetRef), c.layer != kBullet) << "only a bullet is taken along";
        if (targetRef) runtime->Destroy(target);
        Steps(60);
        EXPECT_FALSE(rocket) << "gone a second after it vanished";
    }
}

TEST_F(RocketTest, TwoRocketsThatMeetBothExplode) {
    // The rockets close 4 units at a combined speed of 12, so they meet near the origin after
    // about a third of a second.
    Ref<RocketBehaviour> left = Ref<RocketBehaviour>::From(Rocket({-2.0f, 0.0f}, {1.0f, 0.0f}));
    Ref<RocketBehaviour> right = Ref<RocketBehaviour>::From(Rocket({2.0f, 0.0f}, {-1.0f, 0.0f}));
    RunUntilVanishing(left);
    // One more step lets the right rocket finish its own reaction, as the loop watched the left
    // one.
    Steps(1);
    EXPECT_TRUE(left->exploding);
    EXPECT_TRUE(right->exploding);
    EXPECT_FALSE(right->rocketRig->simulated());
    EXPECT_EQ(Played("snd_bazooka_explode"), 2);
}

TEST_F(RocketTest, OffWallsItClinksAndExplodesOnTheContactThatReachesItsLimit) {
    Wall({-2.0f, 0.0f}, {0.5f, 6.0f});
    Wall({2.0f, 0.0f}, {0.5f, 6.0f});
    Ref<RocketBehaviour> rocket = Ref<RocketBehaviour>::From(Rocket({0.0f, 0.0f}, {1.0f, 0.0f}));
    // Contacts 1 and 2 stay below the limit of 3 and clink; the third reaches it.
    for (int i = 0; i < 400 && rocket->rocketCollisionsCount < 2; ++i) Steps(1);
    EXPECT_EQ(Played("snd_bazooka_touch_wall"), 2);
    EXPECT_FALSE(rocket->exploding);
    RunUntilVanishing(rocket);
    EXPECT_EQ(rocket->rocketCollisionsCount, 3);
    EXPECT_TRUE(rocket->exploding);
    EXPECT_EQ(Played("snd_bazooka_touch_wall"), 2) << "the last contact explodes instead of clinking";
}

TEST_F(RocketTest, AfterTheLastEnemyDiedTheNextContactRemovesItQuietly) {
    Wall({2.0f, 0.0f}, {0.5f, 6.0f});
    Ref<RocketBehaviour> rocket = Ref<RocketBehaviour>::From(Rocket({0.0f, 0.0f}, {1.0f, 0.0f}));
    // The flag is raised with the rocket already launched, so it must be read at the contact.
    RocketBehaviour::DESTROY_ROCKETS = true;
    RunUntilVanishing(rocket);
    ASSERT_TRUE(rocket);
    EXPECT_FALSE(rocket->rocketRig->simulated());
    EXPECT_FALSE(rocket->exploding);
    EXPECT_EQ(Played("snd_bazooka_explode") + Played("snd_bazooka_touch_wall"), 0);
}

TEST_F(RocketTest, LeavingTheFifteenUnitCircleRemovesItWithoutABlast) {
    Ref<RocketBehaviour> rocket = Ref<RocketBehaviour>::From(Rocket({12.0f, 0.0f}, {1.0f, 0.0f}));
    // From x = 12 the rocket has 3 units to go, half a second at speed 6, before it reaches 15.
    for (int i = 0; i < 100 && rocket; ++i) Steps(1);
    EXPECT_FALSE(rocket);
    EXPECT_EQ(Played("snd_bazooka_explode"), 0);
}

TEST_F(RocketTest, TheBlastPushesBodiesAwayButNeverBullets) {
    // With a radius of 1.5, the enemy and bullet at 1.0 and the crate at 1.2 are in reach, while
    // the body at 3.0 is not.
    Rigidbody2D* enemy = LooseBox({1.0f, 0.0f}, kEnemy);
    Rigidbody2D* crate = LooseBox({0.0f, -1.2f}, 0);
    Rigidbody2D* bullet = LooseBox({-1.0f, 0.0f}, kBullet);
    Rigidbody2D* far = LooseBox({0.0f, 3.0f}, 0);
    int told = 0;
    // The crate gets no Explodable, which shows that the push does not depend on one; the bullet
    // is told without being pushed.
    for (Rigidbody2D* body : {enemy, bullet, far})
        body->gameObject().AddComponent<Explodable>()->OnExplosionEvent.AddListener([&told] { ++told; });
    // A zero direction keeps the rocket at the centre until Explode is called directly.
    RocketBehaviour* rocket = Rocket({0.0f, 0.0f}, {0.0f, 0.0f});
    Steps(1);
    rocket->Explode();
    rocket->Explode();  // a second request is ignored
    Steps(1);
    EXPECT_GT(enemy->velocity().x, 1.0f);
    EXPECT_LT(crate->velocity().y, -1.0f);
    EXPECT_EQ(bullet->velocity(), Vector2{});
    EXPECT_EQ(far->velocity(), Vector2{}) << "outside the radius";
    EXPECT_EQ(Played("snd_bazooka_explode"), 1);
    EXPECT_EQ(told, 2) << "the enemy and the bullet are told, once each";
}

}  // namespace
