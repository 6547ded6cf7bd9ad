/*
 * Fires bullets at walls, crates and special blocks in a stepped physics world and checks how they
 * bounce, how fast they leave and when they are destroyed. The fixture counts ricochet and
 * destruction events from the GameActions signals, and the tests use those counters both as
 * results and to decide when to stop stepping. The destroy flag and the count of live bullets are
 * static in BulletBehaviour, so tests and loop passes have to leave them as they found them.
 * Bullets may vanish during a step, so tests that expect this hold a Ref, which turns false then,
 * and not a raw pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameActions.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/ParticleSystem.h"
#include "player/IBulletPathChanger.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// A block that sends bullets off along its own up axis.
class UpwardChanger : public Component, public IBulletPathChanger {
    VK_COMPONENT(UpwardChanger)
public:
    // Uses the block's current rotation and ignores the bullet, so the outgoing direction is the
    // same whatever the approach.
    Vector2 ReflectionDirection() const override { return transform().up(); }
};

struct BulletTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        // Both listeners capture this and hang on static signals that outlive the fixture.
        // TearDown must take them off, or a later test's bullet would call into a dead object. The
        // returned id is the handle for removal; the other signal uses the owner and key instead.
        ricochetListener = GameActions::OnRicochet.Add([this] { ++ricochets; });
        GameActions::OnBulletDestroyed.Register(this, "count", [this] { ++destroyedEvents; });
    }
    void TearDown() override {
        GameActions::OnRicochet.Remove(ricochetListener);
        GameActions::OnBulletDestroyed.Unregister(this, "count");
        GameplayFixture::TearDown();
    }
    // Opens a scene of that name (nothing is loaded into it) and puts the camera back.
    void EnterScene(const std::string& name) {
        runtime->LoadScene(name);
        // The load is carried out before the camera is made, so the camera belongs to the new
        // scene. The fixture's camera pointer is then moved to it, since the old one went with the
        // old scene.
        runtime->FlushSceneLoad();
        GameObject* cam = runtime->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10.0f;
    }
    // Two walls six units apart; a bullet fired across bounces between them forever.
    GameObject* Corridor() {
        Wall({-3.0f, 0.0f}, {0.5f, 8.0f});
        Wall({3.0f, 0.0f}, {0.5f, 8.0f});
        return Bullet({0.0f, 0.0f}, {1.0f, 0.0f});
    }
    // Steps until the bullet is gone or `maxSteps` ran out; returns the bounces counted by then.
    int RunUntilGone(Ref<GameObject> bullet, int maxSteps = 2000) {
        // A bullet that never dies ends the loop at the step limit instead of hanging the test.
        // The result is the running total, so callers that fire more than one bullet must zero the
        // counter first.
        for (int i = 0; i < maxSteps && bullet; ++i) Steps(1);
        return ricochets;
    }

    int ricochetListener = 0;
    int ricochets = 0;
    int destroyedEvents = 0;
};

// The bounce limit depends on the name of the open scene.
struct LimitCase {
    const char* scene;
    int limit;
};

class BulletLimitTest : public BulletTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(BulletLimitTest, SurvivesOneBounceLessThanTheLimitAndDiesOnIt) {
    // The scene has to be open before the bullet is fired, because loading it replaces what was
    // there.
    EnterScene(GetParam().scene);
    Ref<GameObject> bullet = Corridor()->ref();
    EXPECT_EQ(BulletBehaviour::BULLETS_EXISTS, 1);
    // Stops one bounce short of the limit: 19 for GameRoom. The extra step afterwards gives a
    // destruction triggered too early the chance to show.
    for (int i = 0; i < 3000 && ricochets < GetParam().limit - 1; ++i) Steps(1);
    ASSERT_EQ(ricochets, GetParam().limit - 1);
    Steps(1);
    EXPECT_TRUE(bullet) << "alive after " << GetParam().limit - 1 << " bounces";
    EXPECT_EQ(RunUntilGone(bullet), GetParam().limit);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(BulletBehaviour::BULLETS_EXISTS, 0);
}

INSTANTIATE_TEST_SUITE_P(Rooms, BulletLimitTest,
                         ::testing::Values(LimitCase{"GameRoom", 20}, LimitCase{"BonusGameRoom", 30}));

TEST_F(BulletTest, AfterTheLastEnemyDiedABulletDiesOnItsThirdBounceOrAtItsLimit) {
    struct Case {
        int bouncesBeforeFlag;  // -1: the flag is already set when the bullet is fired
        int diesOnBounce;
    };
    // The flag allows three more bounces but does not lift the normal limit: set after 5 the
    // bullet dies on 8, set after 18 it dies on 20 and not on 21.
    for (Case c : {Case{-1, 3}, Case{5, 8}, Case{18, 20}}) {
        SCOPED_TRACE(c.bouncesBeforeFlag);
        ricochets = 0;
        destroyedEvents = 0;
        BulletBehaviour::DESTROY_BULLETS = c.bouncesBeforeFlag < 0;
        Ref<GameObject> bullet = Corridor()->ref();
        // For the -1 case the condition is false from the start, so no step runs before the flag
        // is in force.
        for (int i = 0; i < 3000 && ricochets < c.bouncesBeforeFlag; ++i) Steps(1);
        BulletBehaviour::DESTROY_BULLETS = true;
        EXPECT_EQ(RunUntilGone(bullet), c.diesOnBounce);
        EXPECT_FALSE(bullet);
        EXPECT_EQ(destroyedEvents, 1);
        // The flag is static and would otherwise still be set for the next pass and for later
        // tests.
        BulletBehaviour::DESTROY_BULLETS = false;
        // The corridor's walls go too, or the next pass would build a second pair on top of them.
        // The step after it lets the destruction take effect.
        for (auto* box : runtime->FindObjectsOfType<BoxCollider2D>()) runtime->Destroy(&box->gameObject());
        Steps(1);
    }
    EXPECT_EQ(BulletBehaviour::BULLETS_EXISTS, 0);
}

TEST_F(BulletTest, LeavingThePlayAreaDestroysTheBulletWithTheHorizontalBoundAtTheOrthographicSize) {
    // Portrait 9:16 with size 10: the view is 11.25 wide, yet x is only out past 10, y past 17.8.
    Ref<GameObject> right = Bullet({0.0f, 0.0f}, {1.0f, 0.0f})->ref();
    Ref<GameObject> up = Bullet({0.0f, 0.0f}, {0.0f, 1.0f})->ref();
    for (int i = 0; i < 200 && right; ++i) Steps(1);
    EXPECT_FALSE(right);
    ASSERT_TRUE(up);
    EXPECT_GT(up->transform().position().y, 10.0f) << "y is measured against size / aspect, not size";
    for (int i = 0; i < 200 && up; ++i) Steps(1);
    EXPECT_FALSE(up);
    EXPECT_EQ(destroyedEvents, 2);
    EXPECT_EQ(ricochets, 0);
}

TEST_F(BulletTest, AfterEveryContactTheSpeedIsTwentyFiveAndTheBulletFacesItsMotion) {
    // Walls at several slants, and a loose heavy crate that soaks up part of the bullet's speed.
    struct Case {
        const char* what;
        float wallDegrees;
        bool crate;
    };
    for (Case c :
         {Case{"flat", 0.0f, false}, Case{"slanted 17", 17.0f, false}, Case{"slanted 45", 45.0f, false},
          Case{"slanted 73", 73.0f, false}, Case{"crate", 0.0f, true}}) {
        SCOPED_TRACE(c.what);
        GameObject* target = Wall({4.0f, 0.0f}, {0.5f, 6.0f}, c.wallDegrees);
        // With a body of its own the crate is pushed by the hit and takes energy from the bullet,
        // so plain physics would leave it slower than 25. Without gravity it stays in the line of
        // fire.
        if (c.crate) {
            auto* body = target->AddComponent<Rigidbody2D>();
            body->SetMass(5.0f);
            body->SetGravityScale(0.0f);
        }
        ricochets = 0;
        GameObject* b = Bullet({0.0f, 0.3f}, {1.0f, 0.1f});
        auto* behaviour = b->GetComponent<BulletBehaviour>();
        auto* body = b->GetComponent<Rigidbody2D>();
        bool touched = false;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            if (ricochets > 0) {
                touched = true;
                // Contact over once the bullet is clear of the target.
                if (!target->GetComponent<BoxCollider2D>()->IsTouching(*b->GetComponent<CircleCollider2D>()))
                    break;
            }
        }
        ASSERT_TRUE(touched);
        Steps(1);
        const Vector2 v = body->velocity();
        EXPECT_NEAR(v.Magnitude(), 25.0f, 1e-3f);
        // The difference is wrapped because the same direction can be written as 180 or -180
        // degrees.
        EXPECT_NEAR(mathf::WrapAngle(b->transform().rotation() - std::atan2(v.y, v.x) * kRad2Deg), 0.0f,
                    0.01f);
        // A contact that lasts several steps must count as one bounce.
        EXPECT_EQ(behaviour->bulletCollisionsCount, 1);
        runtime->Destroy(b);
        runtime->Destroy(target);
        Steps(1);
    }
}

TEST_F(BulletTest, NeverPassesThroughAThinWallAtAnyAngle) {
    // A wall one hundredth of a unit thick, turned through the half circle, shot at from both sides
    // at a slant; the bullet must stay on its own side of the wall's line.
    for (int deg = 0; deg < 180; deg += 9) {
        for (float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(std::to_string(deg) + " side " + std::to_string(side));
            GameObject* wall = Wall({0.0f, 0.0f}, {0.01f, 12.0f}, static_cast<float>(deg));
            const Vector2 normal = wall->transform().right();
            const Vector2 along = wall->transform().up();
            // Starts 3 units out on the chosen side and drifts along the wall as it approaches,
            // meeting it about 1.75 from the middle, well within its half length of 6.
            const Vector2 start = normal * (3.0f * side) + along * 0.7f;
            GameObject* b = Bullet(start, (normal * -side + along * 0.35f).Normalized());
            Ref<GameObject> bullet = b->ref();
            bool crossed = false;
            for (int i = 0; i < 40 && bullet; ++i) {
                Steps(1);
                // The dot product is the signed distance from the wall's line. Times side it
                // begins at +3 for both sides, so a negative value means the bullet got across.
                if (bullet && Vector2::Dot(bullet->transform().position(), normal) * side < 0.0f)
                    crossed = true;
            }
            EXPECT_FALSE(crossed);
            // The bullet may already have been destroyed by its own rules, and then the raw
            // pointer must not be used.
            if (bullet) runtime->Destroy(b);
            runtime->Destroy(wall);
            Steps(1);
        }
    }
}

TEST_F(BulletTest, AMovingThinPlatformDoesNotLetABulletThrough) {
    GameObject* wall = Wall({0.0f, 0.0f}, {0.02f, 8.0f});
    auto* body = wall->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // Kinematic, so the hit does not slow it. At 6 against the bullet's 25 the gap closes at 31
    // units per second, more than a still wall would see.
    body->SetVelocity({-6.0f, 0.0f});
    Ref<GameObject> bullet = Bullet({-2.0f, 0.0f}, {1.0f, 0.0f})->ref();
    bool crossed = false;
    for (int i = 0; i < 10 && bullet; ++i) {
        Steps(1);
        // Compared with where the platform is now, since it moves during the test.
        if (bullet && bullet->transform().position().x > wall->transform().position().x) crossed = true;
    }
    EXPECT_FALSE(crossed);
    // Guards against passing merely because the two never met.
    EXPECT_GE(ricochets, 1);
}

TEST_F(BulletTest, TurningExactlyBackWhileStillTouchingCountsAsANewBounce) {
    GameObject* wall = Wall({5.0f, 0.0f}, {0.5f, 4.0f});
    GameObject* b = Bullet({0.0f, 0.0f}, {1.0f, 0.0f});
    auto* behaviour = b->GetComponent<BulletBehaviour>();
    auto* body = b->GetComponent<Rigidbody2D>();
    Steps(1);  // the physics step records the velocity it starts from
    ASSERT_EQ(behaviour->bulletVelocity, (Vector2{25.0f, 0.0f}));
    // The contact is built by hand and passed straight to the handler, so the test controls the
    // velocity exactly. The point is on the wall's left face, 5 - 0.25, with the normal towards
    // the bullet.
    Collision2D touch;
    touch.collider = wall->GetComponent<BoxCollider2D>();
    touch.gameObject = wall;
    touch.contactCount = 1;
    touch.contacts[0].point = {4.75f, 0.0f};
    touch.contacts[0].normal = {-1.0f, 0.0f};
    // Either of the two ricochet sounds may be played, so only their sum can be predicted.
    const int before = Played("snd_lighting_bolt_ricochet_1") + Played("snd_lighting_bolt_ricochet_2");

    // About 8.5 degrees away from the recorded (25, 0).
    body->SetVelocity({20.0f, 3.0f});  // a glancing change is not a rebound
    behaviour->OnCollisionStay2D(touch);
    EXPECT_EQ(behaviour->bulletCollisionsCount, 0);

    // The direction decides and not the speed: 7 is far below 25, yet the reversal counts.
    body->SetVelocity({-7.0f, 0.0f});  // straight back on itself
    behaviour->OnCollisionStay2D(touch);
    EXPECT_EQ(behaviour->bulletCollisionsCount, 1);
    EXPECT_EQ(ricochets, 1);
    Steps(1);
    EXPECT_EQ(Played("snd_lighting_bolt_ricochet_1") + Played("snd_lighting_bolt_ricochet_2"), before + 1);
    EXPECT_EQ(runtime->FindObjectsOfType<ParticleSystem>().size(), 0u) << "this bare bullet has no spark";
}

TEST_F(BulletTest, APathChangerSendsTheBulletAlongItsUpAxisWhateverItsIncomingDirection) {
    for (Vector2 incoming : {Vector2{1.0f, 0.0f}, Vector2{1.0f, 0.6f}, Vector2{1.0f, -0.3f}}) {
        SCOPED_TRACE(incoming.y);
        GameObject* block = Wall({4.0f, 0.0f}, {1.0f, 4.0f}, 30.0f, "Changer");
        GameObject* child = runtime->CreateObject("Face", &block->transform());
        // This box is 0.1 wider than the block on each side, so a level shot strikes the child,
        // which has no changer of its own. The one on the parent must be found from there.
        child->AddComponent<BoxCollider2D>()->SetSize({1.2f, 3.0f});
        block->AddComponent<UpwardChanger>();
        GameObject* b = Bullet({0.0f, 0.0f}, incoming);
        auto* body = b->GetComponent<Rigidbody2D>();
        for (int i = 0; i < 40 && ricochets == 0; ++i) Steps(1);
        ASSERT_EQ(ricochets, 1);
        // The block is turned by 30 degrees, so its up axis is about (-0.5, 0.87) and the bullet
        // is sent back up and to the left.
        const Vector2 v = body->velocity();
        EXPECT_NEAR(v.Magnitude(), 25.0f, 1e-3f);
        EXPECT_NEAR(Vector2::Angle(v, block->transform().up()), 0.0f, 0.01f);
        runtime->Destroy(b);
        runtime->Destroy(block);
        Steps(1);
        ricochets = 0;
    }
}

TEST_F(BulletTest, ShootingPlaysTheStartSoundAndSetsSpeedAndFacing) {
    // A direction of length 3: only where it points may matter, as the speed comes out as 25.
    GameObject* b = Bullet({0.0f, 0.0f}, {0.0f, -3.0f});
    EXPECT_EQ(b->GetComponent<Rigidbody2D>()->velocity(), (Vector2{0.0f, -25.0f}));
    EXPECT_NEAR(b->transform().rotation(), -90.0f, 1e-4f);
    // The sound is looked up after a step, not straight after the shot.
    Steps(1);
    EXPECT_EQ(Played("snd_lighting_bolt_start"), 1);
}

TEST_F(BulletTest, ComboCountsTheKillsOfEachBulletOnItsOwn) {
    std::vector<int> combos;
    // The listener writes to a local vector, so it is removed before that goes out of scope.
    const int id = GameActions::OnBulletCombo.Add([&](int n) { combos.push_back(n); });
    auto* first = Bullet({0.0f, 0.0f}, {1.0f, 0.0f})->GetComponent<BulletBehaviour>();
    auto* second = Bullet({0.0f, 1.0f}, {1.0f, 0.0f})->GetComponent<BulletBehaviour>();
    first->OnEnemyKill();
    first->OnEnemyKill();
    second->OnEnemyKill();
    first->OnEnemyKill();
    GameActions::OnBulletCombo.Remove(id);
    // The second bullet starts at 1 although the first has two kills, and the first then carries
    // on with 3.
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 1, 3}));
}

TEST_F(BulletTest, ReflectVelocityMirrorsAboutTheNormalAtFullSpeed) {
    auto* body = Bullet({0.0f, 0.0f}, {1.0f, -1.0f})->GetComponent<Rigidbody2D>();
    // Unlike the firing direction, so the result shows that the body's current velocity is
    // reflected. Its y is flipped to (3, 4), and scaling from length 5 to 25 gives (15, 20). The
    // normal has length 2 and must be normalised for this to hold.
    body->SetVelocity({3.0f, -4.0f});
    body->gameObject().GetComponent<BulletBehaviour>()->ReflectVelocity({0.0f, 2.0f});
    EXPECT_NEAR(body->velocity().x, 15.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 20.0f, 1e-4f);
}

}  // namespace

VK_REGISTER_COMPONENT(UpwardChanger);
