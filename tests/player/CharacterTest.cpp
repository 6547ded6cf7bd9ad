/*
 * Drives the shipped character through aiming, firing, taking hits and swinging its arm back, and
 * checks the aim line on a bare aimer by itself. Some tests call the controller's aim and hit
 * methods directly; others inject pointer events in screen coordinates and step the runtime so
 * that the input takes effect. Shots and lost lives are seen through GameActions events, which the
 * fixture records in shots and livesLost. Time moves only through Steps, at 0.02 s a step, so
 * grace periods and delays are written as step counts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GameActions.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/CharacterAnimations.h"
#include "player/CharacterController.h"
#include "player/CharacterLifes.h"
#include "player/InputAimer.h"
#include "player/InputController.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// The shipped character, standing at (0, -5).
struct CharacterTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        // A Ref is kept instead of the raw pointer, so a bullet destroyed later reads as empty. A
        // null bullet still adds an empty entry, which means that shots being empty proves the
        // event was not raised at all.
        GameActions::OnPlayerShoot.Register(
            this, "shots", [this](GameObject* b) { shots.push_back(b ? b->ref() : Ref<GameObject>()); });
        GameActions::OnPlayerLostLife.Register(this, "lives", [this] { ++livesLost; });
        character = Templates::Instantiate("Prefabs/Player/Character", Vector2{0.0f, -5.0f}, 0.0f);
        ASSERT_NE(character, nullptr);
        controller = character->GetComponent<CharacterController>();
        ASSERT_NE(controller, nullptr);
        arm = controller->armTransform.get();
        ASSERT_NE(arm, nullptr);
        aimer = character->GetComponentInChildren<InputAimer>();
        ASSERT_NE(aimer, nullptr);
        Steps(1);
    }
    // The handlers capture this fixture while GameActions outlives it, so they are removed first,
    // under the same owner and names they were registered with. A handler left behind would write
    // into a dead fixture.
    void TearDown() override {
        GameActions::OnPlayerShoot.Unregister(this, "shots");
        GameActions::OnPlayerLostLife.Unregister(this, "lives");
        GameplayFixture::TearDown();
    }
    // The arm's pivot, read afresh on each call. The tests place their aim points relative to it
    // because arm angles and shot directions are measured from here.
    Vector2 Shoulder() const { return arm->transform().position(); }
    Vector2 ScreenOf(Vector2 world) const { return camera->WorldToScreenPoint(world); }
    // Pointer input arrives in screen coordinates, so the world point goes through the main camera
    // first. The three pointer helpers only inject the event; the tests call Steps afterwards to
    // have it handled.
    void Press(Vector2 world) { runtime->input().InjectPointerDown(ScreenOf(world)); }
    void Drag(Vector2 world) { runtime->input().InjectPointerMove(ScreenOf(world)); }
    void Release(Vector2 world) { runtime->input().InjectPointerUp(ScreenOf(world)); }
    // A missing line counts as hidden, so a test that expects the line to be shown fails cleanly
    // instead of following a null pointer.
    bool LineShown() const { return aimer->aimLine && aimer->aimLine->enabled(); }

    GameObject* character = nullptr;
    CharacterController* controller = nullptr;
    GameObject* arm = nullptr;
    InputAimer* aimer = nullptr;
    std::vector<Ref<GameObject>> shots;
    int livesLost = 0;
};

TEST_F(CharacterTest, TheArmAngleIsMeasuredFromStraightDown) {
    struct Case {
        Vector2 offset;
        float degrees;
    };
    // Counter-clockwise is positive with (0, -1) as zero. So (2, -2) gives 45, and (-2, 2) lies
    // 225 degrees round, which wraps to -135.
    for (Case c : {Case{{3, 0}, 90.0f}, Case{{-3, 0}, -90.0f}, Case{{0, -3}, 0.0f}, Case{{2, -2}, 45.0f},
                   Case{{-2, 2}, -135.0f}}) {
        SCOPED_TRACE(c.degrees);
        controller->OnAimBegin(Shoulder() + c.offset);
        EXPECT_NEAR(arm->transform().rotation(), c.degrees, 1e-3f);
        // The aimer turns with the arm: its down axis is the firing direction.
        const Vector2 down = -aimer->transform().up();
        EXPECT_NEAR(Vector2::Angle(down, c.offset), 0.0f, 1e-2f);
    }
    // Straight up is half a turn away, where 180 and -180 mean the same direction. Comparing the
    // absolute value accepts either sign.
    controller->OnAimBegin(Shoulder() + Vector2{0.0f, 3.0f});
    EXPECT_NEAR(std::fabs(arm->transform().rotation()), 180.0f, 1e-3f);
}

TEST_F(CharacterTest, ReleaseFiresOneBulletFromTheMuzzleTowardsTheFingerAtFullSpeed) {
    const Vector2 target = Shoulder() + Vector2{4.0f, 3.0f};
    controller->OnAimBegin(target);
    controller->OnAimEnd(target);
    // No step has run since the release, so the position and velocity checked below are those of
    // the launch itself.
    ASSERT_EQ(shots.size(), 1u);
    GameObject* bullet = shots[0].get();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(controller->loadedBullet.get(), bullet);
    EXPECT_EQ(BulletBehaviour::BULLETS_EXISTS, 1);
    const Vector2 muzzle = controller->shootPoint->transform().position();
    EXPECT_NEAR(Vector2::Distance(bullet->transform().position(), muzzle), 0.0f, 1e-4f);
    const Vector2 v = bullet->GetComponent<Rigidbody2D>()->velocity();
    // The finger is 5 units from the shoulder here, the length of (4, 3), and that distance does
    // not enter into the speed.
    EXPECT_NEAR(v.Magnitude(), 25.0f, 1e-3f);
    // The direction comes from the shoulder, not from the muzzle.
    EXPECT_NEAR(Vector2::Angle(v, Vector2{4.0f, 3.0f}), 0.0f, 1e-2f);
    auto flashes =
        character->transform().Find("Arm/Gun/MuzzleFlash")->gameObject().GetComponent<ParticleSystem>();
    EXPECT_TRUE(flashes->isPlaying());
    Steps(1);
    EXPECT_EQ(Played("snd_lighting_bolt_start"), 1);
}

TEST_F(CharacterTest, AMissingBulletTemplateFiresNothingAndRaisesNothing) {
    LogCapture log;
    controller->bulletTemplate = "Prefabs/Bullets/NoSuchBullet";
    // OnAimEnd fires without a preceding OnAimBegin, as the arm return test relies on, so the lack
    // of a shot here comes from the template name.
    controller->OnAimEnd(Shoulder() + Vector2{3.0f, 0.0f});
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(controller->loadedBullet);
    EXPECT_EQ(BulletBehaviour::BULLETS_EXISTS, 0);
}

TEST_F(CharacterTest, OnlyTheFirstOfTwoHitsWithinASecondCostsALifeAndBleeds) {
    auto* blood = controller->bloodParticles.get();
    ASSERT_NE(blood, nullptr);
    Steps(60);  // well past the start of the run
    controller->OnExplosion();
    EXPECT_EQ(livesLost, 1);
    EXPECT_TRUE(blood->isPlaying());
    EXPECT_NEAR(
        Vector2::Distance(blood->transform().position(), character->transform().position() + Vector2{0, 1}),
        0.0f, 1e-4f);
    Steps(25);  // 0.5 s
    // Moving the effect far away makes it a marker: a counted hit would bring it back to the
    // character, so finding it still at y = 50 shows that the second hit started no blood.
    blood->transform().SetPosition({0.0f, 50.0f});
    controller->OnDeadlySawHit();
    EXPECT_EQ(livesLost, 1);
    EXPECT_EQ(blood->transform().position(), (Vector2{0.0f, 50.0f}))
        << "no blood for a hit inside the grace period";
    // 25 + 26 steps make 51 x 0.02 = 1.02 s since the first hit, but just 0.52 s since the refused
    // one. The next hit counts, so a refused hit does not restart the grace period.
    Steps(26);  // 1.02 s after the counted hit
    controller->OnDeadlySawHit();
    EXPECT_EQ(livesLost, 2);
    EXPECT_NEAR(Vector2::Distance(blood->transform().position(),
                                  character->transform().position() + character->transform().up()),
                0.0f, 1e-4f);
}

TEST_F(CharacterTest, ABulletYoungerThanTwoHundredthsOfASecondIsHarmless) {
    // 1.2 s of play, so that a refused hit below is due to the bullet's age and not to the start
    // of the run.
    Steps(60);
    // The helper launches the bullet at once and no step follows, so its age is zero when the hit
    // is reported.
    GameObject* young = Bullet(character->transform().position() + Vector2{0, 1}, {1, 0});
    controller->OnBulletHit(young);
    EXPECT_EQ(livesLost, 0);
    EXPECT_FALSE(young->isDestroyed());
    // Two steps make the bullet 0.04 s old, past the 0.02 s limit.
    Steps(2);
    // The Ref is taken before the hit because the bullet is gone after the next step, when the raw
    // pointer must not be used any more.
    Ref<GameObject> old = young->ref();
    controller->OnBulletHit(young);
    EXPECT_EQ(livesLost, 1);
    Steps(1);
    EXPECT_FALSE(old);
}

TEST_F(CharacterTest, ABodyHittingTheCharacterCostsALifeFromTheThresholdSpeedOn) {
    struct Case {
        float speed;
        int lives;
    };
    // 3.9 and 4.0 sit on either side of the threshold and show that 4.0 itself already counts. 9.0
    // shows that a much faster body still costs one life.
    for (Case c : {Case{3.9f, 0}, Case{4.0f, 1}, Case{9.0f, 1}}) {
        SCOPED_TRACE(c.speed);
        Steps(60);  // outside the grace period of the previous case
        livesLost = 0;
        GameObject* crate = runtime->CreateObject("Crate");
        // The crate starts to the right of the character and flies left with no gravity, so it
        // arrives at its starting speed.
        crate->transform().SetPosition(character->transform().position() + Vector2{1.2f, 0.8f});
        crate->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        auto* body = crate->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetVelocity({-c.speed, 0.0f});
        // 0.5 s is enough for the slowest crate to arrive: at 3.9 units a second it could cover
        // 1.95 units, and it starts 1.2 to the side. Zero lives in that case therefore means a
        // harmless contact, not a miss.
        Steps(25);
        EXPECT_EQ(livesLost, c.lives);
        // The step after the destruction clears the crate away before the next case places its own
        // in the same spot.
        runtime->Destroy(crate);
        Steps(1);
    }
}

TEST_F(CharacterTest, PressDragReleaseAimsShowsTheLineAndFiresOnce) {
    Press(Shoulder() + Vector2{3.0f, 1.0f});
    Steps(1);
    EXPECT_TRUE(LineShown());
    EXPECT_GE(aimer->aimLine->positionCount(), 2);
    Drag(Shoulder() + Vector2{3.0f, -1.0f});
    Steps(1);
    // (3, -1) is about 71.6 degrees from straight down. The arm follows the drag while the finger
    // is still held, and no shot has left yet.
    EXPECT_NEAR(arm->transform().rotation(), Vector2::SignedAngle({0, -1}, {3, -1}), 0.5f);
    EXPECT_TRUE(shots.empty());
    Release(Shoulder() + Vector2{3.0f, -1.0f});
    Steps(1);
    EXPECT_FALSE(LineShown());
    ASSERT_EQ(shots.size(), 1u);
}

TEST_F(CharacterTest, SwitchingInputOffWhileAimingCancelsTheShot) {
    Press(Shoulder() + Vector2{3.0f, 0.0f});
    Steps(1);
    const float aimed = arm->transform().rotation();
    // Raised in the middle of an aim. The line must be gone as soon as the event returns, which is
    // why no step comes before the next check.
    GameActions::OnInputEnableChanged.Rise(false);
    EXPECT_FALSE(LineShown());
    // The release is on the opposite side of the shoulder. Had the aimer still listened, the arm
    // would have swung from about 90 to about -90 degrees, so the unchanged angle below proves
    // that the release was ignored.
    Release(Shoulder() + Vector2{-3.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(shots.empty());
    EXPECT_FLOAT_EQ(arm->transform().rotation(), aimed);
    GameActions::OnInputEnableChanged.Rise(true);
    Steps(1);
    EXPECT_TRUE(shots.empty()) << "switching back on does not resume the cancelled aim";
}

TEST_F(CharacterTest, APressAndReleaseInOneFrameFireNothingUntilTheNextPress) {
    // Both events are injected before a single step runs, so they fall into the same frame. The
    // press opens the aim, but the release in that frame does not close it.
    Press(Shoulder() + Vector2{3.0f, 0.0f});
    Release(Shoulder() + Vector2{3.0f, 0.0f});
    Steps(3);
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(LineShown()) << "the aim stays open";
    Press(Shoulder() + Vector2{0.0f, 3.0f});
    Steps(1);
    Release(Shoulder() + Vector2{0.0f, 3.0f});
    Steps(1);
    // One shot in total: the second pair fires normally and the swallowed release is not made up
    // for later.
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(CharacterTest, TheArmReturnsToRestAfterAShotUnlessANewPressStopsIt) {
    auto* anim = character->GetComponent<CharacterAnimations>();
    ASSERT_NE(anim, nullptr);
    const float rest = anim->targetRotation;
    controller->OnAimEnd(Shoulder() + Vector2{3.0f, 0.0f});
    // The delay and the return time are turned into steps of 0.02 s. The cast drops a fraction of
    // a step, and the three extra steps cover that and leave the animation time to finish.
    Steps(static_cast<int>((anim->animationDelay + anim->armReturnAnimationTime) / 0.02f) + 3);
    EXPECT_FLOAT_EQ(arm->transform().rotation(), rest);

    controller->OnAimEnd(Shoulder() + Vector2{3.0f, 0.0f});
    Steps(static_cast<int>(anim->animationDelay / 0.02f) + 3);  // the return has begun
    controller->OnAimBegin(Shoulder() + Vector2{-3.0f, 0.0f});
    // 0.6 s in which a return still running would pull the arm off the new aim, so the angle
    // staying at -90 shows that the press really stopped it.
    Steps(30);
    EXPECT_NEAR(arm->transform().rotation(), -90.0f, 1e-3f);
    EXPECT_FALSE(anim->armReturnRoutine.IsRunning());
}

// The aim line on its own: an aimer pointing along its down axis, prisms on the Prism layer.
struct AimLineTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        GameObject* gun = runtime->CreateObject("Gun");
        line = gun->AddComponent<LineRenderer>();
        aimer = gun->AddComponent<InputAimer>();
        aimer->prismMask = LayerMask(1 << kPrism);
        aimer->Awake();  // rebuild the filter with the mask set after creation
        aimer->EnableAimTarget();
    }
    // The box is 0.6 high, so an unturned prism has its faces 0.3 above and below its centre. It
    // is a trigger on the layer the aimer's mask selects.
    GameObject* Prism(Vector2 at, float degrees) {
        GameObject* p = Wall(at, {1.0f, 0.6f}, degrees, "Prism");
        p->layer = kPrism;
        p->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        return p;
    }
    LineRenderer* line = nullptr;
    InputAimer* aimer = nullptr;
};

TEST_F(AimLineTest, WithoutPrismsTheLineIsStraightAndThirtyUnitsLongThroughOtherColliders) {
    // This wall stands across the line but is on a layer outside the prism mask, so it adds no
    // point.
    Wall({0.0f, -4.0f}, {4.0f, 0.5f});
    // The target gives the direction and not the length: it is 10 units away, yet the line runs on
    // to y = -30.
    aimer->SetAimTargetPosition({0.0f, -10.0f});
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->points[0], (Vector2{0.0f, 0.0f}));
    EXPECT_NEAR(line->points[1].y, -30.0f, 1e-4f);
    EXPECT_NEAR(line->points[1].x, 0.0f, 1e-4f);
}

TEST_F(AimLineTest, OnePrismBendsTheLineAlongItsOwnUpAxisNotTheSurfaceNormal) {
    // A prism turned by 45 degrees: a ray coming straight down leaves sideways.
    Prism({0.0f, -4.0f}, 45.0f);
    aimer->SetAimTargetPosition({0.0f, -10.0f});
    ASSERT_EQ(line->positionCount(), 3);
    const Vector2 bend = line->points[1];
    EXPECT_NEAR(bend.x, 0.0f, 1e-3f);
    const Vector2 out = (line->points[2] - bend).Normalized();
    const Vector2 u = Vector2{0.0f, 1.0f}.Rotated(45.0f);
    // The mirror formula d - 2(d.u)u, with u the prism's up axis. For 45 degrees u is about
    // (-0.71, 0.71) and d.u is about -0.71, so (0, -1) becomes (-1, 0) and the line leaves to the
    // left.
    const Vector2 expected = Vector2{0.0f, -1.0f} - u * (2.0f * Vector2::Dot({0.0f, -1.0f}, u));
    EXPECT_NEAR(Vector2::Angle(out, expected), 0.0f, 0.05f);
}

TEST_F(AimLineTest, AChainOfPrismsShowsAtMostFiveBends) {
    // Two flat prisms facing each other send the line back and forth without end.
    Prism({0.0f, -4.0f}, 0.0f);
    Prism({0.0f, 4.0f}, 0.0f);
    aimer->SetAimTargetPosition({0.0f, -10.0f});
    // The start and the end point come on top of the bends.
    ASSERT_EQ(line->positionCount(), 2 + InputAimer::kMaxBends);
    // Points 1 to kMaxBends are the bends. They lie on the inner faces of the prisms, at 4 - 0.3 =
    // 3.7 units above or below the origin, hence the absolute value.
    for (int i = 1; i <= InputAimer::kMaxBends; ++i)
        EXPECT_NEAR(std::fabs(line->points[static_cast<size_t>(i)].y), 3.7f, 1e-3f) << i;
}

}  // namespace

// An aim at no real point (infinity from a broken script or screen) turns nothing into NaN: the
// arm keeps its last angle and no shot leaves.
TEST_F(CharacterTest, AnAimAtInfinityLeavesTheArmAndFiresNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    controller->OnAimBegin(Shoulder() + Vector2{3.0f, 0.0f});
    LogCapture log;
    // Infinity minus the shoulder is still infinite, and dividing it by its own infinite length
    // gives NaN, which is why the message below reports (nan, nan) and not infinities.
    controller->OnAimUpdate({inf, -inf});
    EXPECT_NEAR(arm->transform().rotation(), 90.0f, 1e-3f);
    // The release goes through the same bad point, and the earlier valid aim at 90 degrees is not
    // used as a substitute direction for the shot.
    controller->OnAimEnd({inf, -inf});
    Steps(5);
    EXPECT_TRUE(shots.empty());
    EXPECT_NEAR(arm->transform().rotation(), 90.0f, 1e-3f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "CharacterController on '" + character->name +
                                          "': shot direction (nan, nan) is not a finite number; refused"));
}
