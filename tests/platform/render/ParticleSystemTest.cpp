/*
 * Steps particle systems through simulated time in fixed ticks and checks how many particles are
 * alive at chosen moments. The fixture owns the runtime, builds each system with a 0.5 s lifetime
 * and no steady emission, and moves the clock; a test then sets bursts, rate or stop behaviour
 * before it runs. Time adds up across runs within a test, so each count depends on the runs before
 * it.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

using namespace vk;

namespace {
struct Particles : ::testing::Test {
    Runtime runtime;
    ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        Renderer::Of(runtime);
        auto* p = runtime.CreateObject(name, parent)->AddComponent<ParticleSystem>();
        p->startLifetime = {0.5f, 0.5f};
        p->rateOverTime = 0;
        return p;
    }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest tick, so a quotient just under 5 still
        // gives 5 ticks.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) runtime.Tick(0.02f);
    }
};
}  // namespace

TEST_F(Particles, LoopingBurstsRepeatEachCycleAndParticlesDieAtTheirLifetime) {
    ParticleSystem* p = Make("sparks");
    p->looping = true;
    p->duration = 1.0f;
    p->bursts = {{0.0f, 40, 1, 0.1f}, {0.5f, 5, 2, 0.1f}};
    struct Check {
        float at;
        int count;
    };
    // Bursts: 40 at 0, 5 at 0.5 and 0.6; again a second later. Each particle lives 0.5 s.
    float now = 0;
    // At 1.04 the 5 from 0.5 have died, the 5 from 0.6 live until 1.1 and 40 are new, which makes
    // 45.
    for (const Check& c : {Check{0.04f, 40}, Check{0.44f, 40}, Check{0.54f, 5}, Check{0.64f, 10},
                           Check{0.98f, 10}, Check{1.04f, 45}, Check{1.14f, 40}, Check{1.54f, 5}}) {
        Run(c.at - now);
        now = c.at;
        EXPECT_EQ(p->particleCount(), c.count) << "at " << c.at << " s";
    }
}

TEST_F(Particles, RateOverTimeEmitsTheExactCountOverTheDuration) {
    ParticleSystem* p = Make("smoke");
    p->duration = 1.0f;
    p->rateOverTime = 25;
    // Outlasts the run, so no particle dies and the live count is the total emitted.
    p->startLifetime = {10, 10};
    Run(1.5f);
    EXPECT_EQ(p->particleCount(), 25);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->IsAlive());
}

TEST_F(Particles, StopLetsParticlesFinishAndDestroyWaitsForChildEffects) {
    ParticleSystem* parent = Make("explosion");
    parent->duration = 0.2f;
    parent->bursts = {{0.0f, 10, 1, 0.1f}};
    parent->stopAction = ParticleStopAction::Destroy;
    ParticleSystem* smoke = Make("smoke", &parent->transform());
    smoke->duration = 0.2f;
    smoke->bursts = {{0.0f, 3, 1, 0.1f}};
    // The parent's particles end at 0.5 s and these at 1.5 s, so the checks at 0.8 s and 1.8 s
    // fall between and after.
    smoke->startLifetime = {1.5f, 1.5f};
    Ref<GameObject> obj = parent->gameObject().ref();
    Run(0.8f);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_TRUE(obj) << "the child's smoke is still alive";
    Run(1.0f);
    EXPECT_FALSE(obj) << "destroyed once every effect in it has finished";

    ParticleSystem* trail = Make("trail");
    trail->looping = true;
    trail->rateOverTime = 50;
    trail->startLifetime = {0.3f, 0.3f};
    Run(0.5f);
    EXPECT_GT(trail->particleCount(), 10);
    trail->Stop();
    Run(0.1f);
    EXPECT_GT(trail->particleCount(), 0) << "live particles finish";
    Run(0.3f);
    EXPECT_EQ(trail->particleCount(), 0);
    EXPECT_FALSE(trail->IsAlive());
    trail->Play();
    Run(0.1f);
    EXPECT_GT(trail->particleCount(), 0);
    trail->Stop(true, true);
    EXPECT_EQ(trail->particleCount(), 0) << "stop with clear drops them at once";
}
