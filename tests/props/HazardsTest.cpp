/*
 * Exercises balloons, saws, cannonballs, glass, plain props, appearing blocks and detached
 * effects, mostly by letting moving bodies run into them. Start positions and speeds are set so
 * that contact falls inside the number of steps each test runs, at 0.02 s a step; changing one of
 * them means working out the others again. Objects expected to vanish are mostly held by Ref,
 * which turns false once they are destroyed. Global listeners are removed by id, the pop listener
 * in TearDown and the death listener inside its own test.
 */
#include <gtest/gtest.h>

#include "core/GameActions.h"
#include "enemies/HostageController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "props/AppearingPhysicalObject.h"
#include "props/BalloonBehaviour.h"
#include "props/BulletproofGlassBehaviour.h"
#include "props/CannonBall.h"
#include "props/DeadlySawBehaviour.h"
#include "props/ParticleDetacher.h"
#include "props/PhysicalObjectBehaviour.h"
#include "tests/props/BreakablesTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct HazardsTest : BreakablesFixture {
    void SetUp() override {
        BreakablesFixture::SetUp();
        popListener = GameActions::OnBalloonPoped.Add([this] { ++pops; });
    }
    void TearDown() override {
        // Goes before the base teardown, because the listener writes to this fixture's counter.
        GameActions::OnBalloonPoped.Remove(popListener);
        BreakablesFixture::TearDown();
    }
    BalloonBehaviour* Balloon(Vector2 at) {
        GameObject* b = runtime->CreateObject("Balloon");
        b->transform().SetPosition(at);
        b->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        auto* body = b->AddComponent<Rigidbody2D>();
        // Gravity is left switched on for the body before the behaviour is added, so a steady
        // climb can only come from the behaviour.
        body->SetGravityScale(1.0f);
        auto* balloon = b->AddComponent<BalloonBehaviour>();
        balloon->destroyObjectParticles = "Prefabs/Bullets/BulletSpark";
        return balloon;
    }
    DeadlySawBehaviour* Saw(Vector2 at) {
        GameObject* s = runtime->CreateObject("Saw");
        s->transform().SetPosition(at);
        s->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
        // Kinematic, so whatever hits the saw cannot push it away.
        s->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* saw = s->AddComponent<DeadlySawBehaviour>();
        saw->hitForce = 7.0f;
        return saw;
    }
    int popListener = 0, pops = 0;
};

TEST_F(HazardsTest, ABalloonClimbsSteadilyThroughGentleKnocksAndPopsOnAHardOne) {
    // The fixture's world has no gravity, and without it the steady climb would prove nothing.
    PhysicsWorld::Of(*runtime).SetGravity({0.0f, -9.81f});
    Ref<GameObject> balloon = Balloon({0.0f, 0.0f})->gameObject().ref();
    Steps(5);
    EXPECT_NEAR(balloon->GetComponent<Rigidbody2D>()->velocity().y, 1.0f, 1e-4f)
        << "gravity does not pull it";
    // A gentle nudge from the side: relative speed about 1.4.
    Body({-0.7f, balloon->transform().position().y}, {1.0f, 0.0f})
        ->GetComponent<Rigidbody2D>()
        ->SetGravityScale(0.0f);
    const float heightBefore = balloon->transform().position().y;
    // The nudging body starts 0.1 from the balloon's side and closes at 1 unit a second, so they
    // touch about halfway through these ten steps. The other half leaves the climb time to
    // recover.
    Steps(10);
    ASSERT_TRUE(balloon);
    // Ten steps of 0.02 s at a climbing speed of 1 make 0.2, so the knock may not cost any
    // noticeable height.
    EXPECT_NEAR(balloon->transform().position().y - heightBefore, 10 * 0.02f, 0.01f);
    EXPECT_NEAR(balloon->GetComponent<Rigidbody2D>()->velocity().y, 1.0f, 0.05f);
    EXPECT_EQ(pops, 0);
    Bullet({0.0f, -3.0f}, {0.0f, 1.0f});
    Steps(10);
    EXPECT_FALSE(balloon);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(Played("snd_balloon_pop"), 1);
}

TEST_F(HazardsTest, ASawThrowsAnEnemyAwayEatsBulletsAndLeavesAHostageToItsOwnKnockRule) {
    Saw({0.0f, 0.0f});
    auto* enemy =
        Templates::Instantiate("Prefabs/Enemies/Enemy", {1.3f, -0.8f}, 0.0f)->GetComponent<EnemyController>();
    auto* hostage = Templates::Instantiate("Prefabs/Enemies/Hostage", {-1.3f, -0.8f}, 0.0f)
                        ->GetComponent<HostageController>();
    std::vector<DeathCause> causes;
    const int causeListener =
        GameActions::OnEnemyDeathWithCause.Add([&](EnemyController*, DeathCause c) { causes.push_back(c); });
    Steps(1);
    // Both figures drift slowly against the saw.
    enemy->gameObject().GetComponent<Rigidbody2D>()->SetVelocity({-1.0f, 0.0f});
    // The enemy and the hostage get equal and opposite drifts from equal distances, so their
    // different fates come from their own rules and not from the impact.
    hostage->gameObject().GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    Steps(30);
    EXPECT_TRUE(enemy->IsDead());
    // Comparing the whole list checks the cause and also that the death was reported only once.
    EXPECT_EQ(causes, (std::vector<DeathCause>{DeathCause::DeadlySaw}));
    EXPECT_FALSE(hostage->isDead) << "a gentle touch is below the hostage's knock threshold";
    // The listener refers to the local list, so it has to be removed before the test ends.
    GameActions::OnEnemyDeathWithCause.Remove(causeListener);

    Ref<GameObject> bullet = Bullet({0.0f, -3.0f}, {0.0f, 1.0f})->ref();
    Steps(10);
    EXPECT_FALSE(bullet);
    // The shared bullet count has to come back to zero as well; the bullet object vanishing is not
    // enough.
    EXPECT_EQ(BulletBehaviour::BULLETS_EXISTS, 0);
}

TEST_F(HazardsTest, ASawSetsOffAGrenadeThatTouchesIt) {
    Saw({0.0f, 0.0f});
    Ref<GameObject> grenade = Templates::Instantiate("Prefabs/Grenades/Grenade", {-1.5f, 0.0f}, 0.0f)->ref();
    ASSERT_TRUE(grenade);
    auto* body = grenade->GetComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    // At 0.12 a step the grenade covers the 0.9 to the saw's rim in at most eight of the twenty
    // steps.
    body->SetVelocity({6.0f, 0.0f});
    Steps(20);
    EXPECT_FALSE(grenade) << "it went off on the saw, long before its fuse";
    EXPECT_EQ(Played("snd_potion_and_debris_explode"), 1);
}

TEST_F(HazardsTest, ASawTurnsClockwiseAtItsSpeed) {
    DeadlySawBehaviour* saw = Saw({0.0f, 0.0f});
    saw->rotationSpeed = 90.0f;
    for (int i = 0; i < 25; ++i) runtime->Tick(0.02f);
    // 25 ticks of 0.02 s are half a second, and at 90 degrees a second that is 45 degrees;
    // clockwise is negative.
    EXPECT_NEAR(saw->transform().rotation(), -45.0f, 0.5f);
}

TEST_F(HazardsTest, ACannonballBurstsOnTouchThrowsBodiesAwayAndLeavesItsTrailBehind) {
    GameObject* ball = runtime->CreateObject("CannonBall");
    ball->transform().SetPositionAndRotation({0.0f, 0.0f}, 90.0f);  // its up axis points left
    ball->AddComponent<Rigidbody2D>();
    auto* trigger = ball->AddComponent<CircleCollider2D>();
    trigger->SetRadius(0.3f);
    trigger->SetIsTrigger(true);
    GameObject* trail = runtime->CreateObject("Trail", &ball->transform());
    auto* trailEffect = trail->AddComponent<ParticleSystem>();
    // A looping effect would keep emitting, so the final check passes only if the detacher stopped
    // it.
    trailEffect->looping = true;
    trailEffect->duration = 0.5f;
    trail->AddComponent<ParticleDetacher>()->stopEmitting = true;
    auto* cannonBall = ball->AddComponent<CannonBall>();
    cannonBall->explosionRange = 2.0f;
    cannonBall->explosionForce = 4.0f;
    // The speed is applied along the ball's up axis, which the 90 degree turn points left, so 5
    // becomes an x velocity of -5.
    cannonBall->SetVelocity(5.0f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, -5.0f, 1e-4f);
    // Off the ball's path but inside the range of 2. The ball meets the target at about x -0.5,
    // from where this body is 1.58 away. A push straight away from that point gives 4 / 2 = 2 in
    // all, of which about 1.9 is upward; the tolerance of 0.2 allows for that tilt.
    GameObject* nearBody = Body({0.0f, 1.5f}, {});
    nearBody->GetComponent<Rigidbody2D>()->SetMass(2.0f);
    Ref<GameObject> target = Body({-1.0f, 0.0f}, {})->ref();
    int told = 0;
    // Counts the calls, so a blast that told the same object twice would fail.
    target->AddComponent<Explodable>()->OnExplosionEvent.AddListener([&] { ++told; });
    Ref<GameObject> alive = ball->ref();
    Steps(10);
    EXPECT_FALSE(alive);
    EXPECT_EQ(told, 1);
    EXPECT_NEAR(nearBody->GetComponent<Rigidbody2D>()->velocity().y, 2.0f, 0.2f) << "impulse 4 on mass 2";
    // The trail outlives the ball only because it was taken off it; a child would have been
    // destroyed too. The check runs within 0.2 s, before the effect's duration of 0.5 s is over.
    ASSERT_TRUE(trail->transform().parent() == nullptr);
    EXPECT_FALSE(trailEffect->isEmitting());
}

TEST_F(HazardsTest, GlassRingsAndPlainPropsKnockOnlyForTheRightHits) {
    struct Case {
        const char* what;
        bool glass;
        int layer;
        float speed;
        const char* sound;
        int times;
    };
    // Glass rings for a bullet at any speed tried and for bodies from somewhere between 3.5 and 6.
    // Plain props stay silent for bullets and knock for bodies from somewhere between 2.5 and 4.
    const Case cases[] = {
        {"glass, slow bullet", true, kBullet, 1.0f, "snd_hit_glass", 1},
        {"glass, slow body", true, 0, 3.5f, "snd_hit_glass", 0},
        {"glass, fast body", true, 0, 6.0f, "snd_hit_glass", 1},
        {"prop, fast bullet", false, kBullet, 20.0f, "snd_physical_object_hit", 0},
        {"prop, slow body", false, 0, 2.5f, "snd_physical_object_hit", 0},
        {"prop, fast body", false, 0, 4.0f, "snd_physical_object_hit", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sounds add up over all the cases, so each one is judged by the difference.
        const int before = Played(c.sound);
        GameObject* prop = Body({1.0f, 0.0f}, {}, 0, {0.3f, 2.0f});
        prop->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        if (c.glass)
            prop->AddComponent<BulletproofGlassBehaviour>();
        else
            prop->AddComponent<PhysicalObjectBehaviour>();
        GameObject* hitter = Body({0.6f, 0.0f}, {c.speed, 0.0f}, c.layer, {0.2f, 0.2f});
        // The gap is 0.15, from 0.7 to the prop's face at 0.85. The slowest hitter moves 0.02 a
        // step and touches in the eighth, so fewer steps would miss the slow bullet.
        Steps(10);
        EXPECT_EQ(Played(c.sound) - before, c.times);
        runtime->Destroy(prop);
        runtime->Destroy(hitter);
        Steps(1);
    }
}

TEST_F(HazardsTest, AnAppearingShapeStartsAsSetAndSwitchesItsLookAndColliderTogether) {
    GameObject* o = runtime->CreateObject("Block");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* box = o->AddComponent<BoxCollider2D>();
    auto* shape = o->AddComponent<AppearingPhysicalObject>();
    shape->startAppeared = false;
    shape->appearedSpriteMaterial = {"metal_plate_tile", Color::White()};
    // Both looks share one sprite, so the alpha value is what tells them apart below.
    shape->disappeardSpriteMaterial = {"metal_plate_tile", Color{1.0f, 1.0f, 1.0f, 0.25f}};
    // The starting state was set after the component was added and is in force by the end of this
    // step.
    Steps(1);
    EXPECT_FALSE(box->enabled());
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
    // Switches reach it through event lists.
    EventList pressed;
    // The entry finds its component and method by text, so renaming either in the code breaks such
    // wiring without a compile error.
    EventEntry toggle;
    toggle.target = o->ref();
    toggle.component = "AppearingPhysicalObject";
    toggle.method = "ToggleAppear";
    pressed.entries.push_back(toggle);
    pressed.Invoke();
    EXPECT_TRUE(box->enabled());
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    EXPECT_EQ(sprite->sprite, "metal_plate_tile");
    pressed.Invoke();
    EXPECT_FALSE(box->enabled());
    shape->SetAppear(true);
    // Repeated on purpose: setting the same state twice must leave the shape as it is, unlike a
    // second toggle.
    shape->SetAppear(true);
    EXPECT_TRUE(shape->appeared);
    EXPECT_TRUE(box->enabled());
}

TEST_F(HazardsTest, ADetachedEffectOutlivesItsCarrierForItsDuration) {
    GameObject* carrier = runtime->CreateObject("Carrier");
    GameObject* effect = runtime->CreateObject("Effect", &carrier->transform());
    effect->AddComponent<ParticleSystem>()->duration = 0.5f;
    auto* detacher = effect->AddComponent<ParticleDetacher>();
    Ref<GameObject> alive = effect->ref();
    // Has to come before the carrier is destroyed, or the effect would go with its parent.
    detacher->Detach();
    runtime->Destroy(carrier);
    // 0.2 s in, the effect is still within its 0.5 s; the next twenty steps bring it to 0.6 s and
    // past the end.
    Steps(10);
    EXPECT_TRUE(alive);
    Steps(20);
    EXPECT_FALSE(alive);
}

}  // namespace
