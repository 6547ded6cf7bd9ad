/*
 * Exercises three effects around a rocket shot: a missile turning along its velocity, a smoke
 * trail that outlives its missile, and a muzzle flash. Each test builds its own objects in the
 * fixture's runtime, advances them with Steps and reads their state in between. The trail and
 * flash tests go on after the missile or launcher is destroyed, since what remains must still
 * behave.
 */
#include <gtest/gtest.h>

#include "core/GameActions.h"
#include "platform/render/ParticleSystem.h"
#include "player/RocketFiredEffectController.h"
#include "player/RocketProjectileLookAtController.h"
#include "player/RocketTrailFollower.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

using MissileEffectsTest = GameplayFixture;

TEST_F(MissileEffectsTest, AMissilePointsItsNoseDownAlongItsFlight) {
    struct Case {
        Vector2 velocity;
        float rotation;
    };
    // The expected angles equal atan2(y, x) plus 90 degrees: (1, 1) gives 45 + 90 = 135 and (-1,
    // 0) gives 180 + 90 = 270. A zero velocity has no direction and must still yield 90.
    for (Case c : {Case{{1, 0}, 90}, Case{{0, -1}, 0}, Case{{-1, 0}, 270}, Case{{0, 1}, 180},
                   Case{{1, 1}, 135}, Case{{0, 0}, 90}}) {
        SCOPED_TRACE(std::to_string(c.velocity.x) + "," + std::to_string(c.velocity.y));
        EXPECT_NEAR(RocketProjectileLookAtController::RotationFor(c.velocity), c.rotation, 1e-3f);
    }
    GameObject* missile = runtime->CreateObject("Missile");
    auto* body = missile->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    missile->AddComponent<RocketProjectileLookAtController>();
    body->SetVelocity({-3.0f, -3.0f});
    Steps(3);
    // Local down along (-1, -1): 315 degrees, read back wrapped.
    EXPECT_NEAR(missile->transform().rotation(), -45.0f, 0.5f);
}

TEST_F(MissileEffectsTest, TheTrailLeavesItsMissileFollowsItAndFadesOutAfterIt) {
    GameObject* missile = runtime->CreateObject("Missile");
    GameObject* trail = runtime->CreateObject("Trail");
    // Parenting comes before the follower is added, because the follower takes its missile from
    // the parent and then detaches.
    trail->transform().SetParent(&missile->transform(), false);
    trail->transform().SetLocalScale({0.5f, 0.5f});
    auto* smoke = trail->AddComponent<ParticleSystem>();
    trail->AddComponent<RocketTrailFollower>();
    EXPECT_EQ(trail->transform().parent(), nullptr);
    EXPECT_EQ(trail->transform().localScale(), (Vector2{0.5f, 0.5f}));

    missile->transform().SetPositionAndRotation({2.0f, 1.0f}, 30.0f);
    Steps(1);
    EXPECT_EQ(trail->transform().position(), (Vector2{2.0f, 1.0f}));
    EXPECT_NEAR(trail->transform().rotation(), 30.0f, 1e-3f);

    // The handle turns false once the trail is destroyed, so it can be tested where a raw pointer
    // would dangle.
    Ref<GameObject> trailRef = trail->ref();
    runtime->Destroy(missile);
    Steps(2);
    ASSERT_TRUE(trailRef);
    EXPECT_FALSE(smoke->emissionEnabled);
    EXPECT_EQ(trail->transform().position(), (Vector2{2.0f, 1.0f})) << "it stays where the missile ended";
    Steps(95);
    EXPECT_TRUE(trailRef) << "the smoke lingers for two seconds";
    Steps(10);
    EXPECT_FALSE(trailRef);
}

TEST_F(MissileEffectsTest, TheLauncherFlashesAtEveryShotUntilItIsGone) {
    GameObject* launcher = nullptr;
    ParticleSystem* flash = nullptr;
    {
        // The batch holds waking back until the scope ends, so the flags and muzzleEffect are set
        // in time.
        Runtime::AwakeBatch batch(*runtime);
        launcher = runtime->CreateObject("Launcher");
        flash = launcher->AddComponent<ParticleSystem>();
        flash->playOnAwake = false;
        flash->looping = false;
        auto* effect = launcher->AddComponent<RocketFiredEffectController>();
        effect->muzzleEffect = Ref<ParticleSystem>::From(flash);
    }
    Steps(1);
    EXPECT_FALSE(flash->isPlaying());
    GameActions::OnPlayerShoot.Rise(nullptr);
    EXPECT_TRUE(flash->isPlaying());
    // The event outlives the launcher, so the controller's listener must go with it.
    runtime->Destroy(launcher);
    Steps(1);
    GameActions::OnPlayerShoot.Rise(nullptr);  // nobody left to hear it
}

}  // namespace
