/*
 * Checks how routines, coroutines started on a component, wait, nest and end as the Runtime ticks.
 * The Owner's routines write to its log when they resume, and the tests advance frames of 0.1 s
 * and compare the log or ask the handle. Game and real time, child routines, predicates and the
 * ways a routine is stopped are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using namespace vk;

namespace {
struct Owner : Component {
    std::vector<std::string> log;
    // The second wait counts from the frame in which the first one ended, not from the start of
    // the routine.
    Routine Timed(double game, double real) {
        co_await Wait::Seconds(game);
        log.push_back("game@" + std::to_string(Runtime::Current().time().frameCount));
        co_await Wait::RealSeconds(real);
        log.push_back("real@" + std::to_string(Runtime::Current().time().frameCount));
    }
    Routine Child() {
        co_await Wait::Frame();
        log.push_back("child");
    }
    Routine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
    // Waits before it logs, so starting it adds nothing and its first entry comes with the next
    // frame.
    Routine Forever() {
        for (;;) {
            co_await Wait::Frame();
            log.push_back("tick");
        }
    }
};

struct RoutineTest : ::testing::Test {
    Runtime runtime;
    // Initialised from runtime, so it must stay declared below it.
    Owner* owner = runtime.CreateObject("owner")->AddComponent<Owner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick(0.1f);
    }
};
}  // namespace

TEST_F(RoutineTest, GameTimeFollowsTimeScaleRealTimeDoesNot) {
    // Each Tick now adds 0.05 s of game time, so the 0.2 s wait ends in the fourth Tick, index 3.
    // The real wait ignores the scale and needs two more, ending at index 5; scaled, it would need
    // four.
    runtime.time().timeScale = 0.5f;
    owner->StartRoutine(owner->Timed(0.2, 0.2));
    Frames(3);  // 0.15 s of game time
    EXPECT_TRUE(owner->log.empty());
    Frames(1);  // game time reaches 0.2 in frame index 3
    ASSERT_EQ(owner->log.size(), 1u);
    EXPECT_EQ(owner->log[0], "game@3");
    Frames(2);  // real time 0.2 s later
    ASSERT_EQ(owner->log.size(), 2u);
    EXPECT_EQ(owner->log[1], "real@5");
}

TEST_F(RoutineTest, AwaitingAChildRoutineWaitsForItsEnd) {
    owner->StartRoutine(owner->Parent());
    // StartRoutine runs the body up to its first wait before returning, so this entry is there
    // without a frame.
    EXPECT_EQ(owner->log, (std::vector<std::string>{"parent-start"}));
    Frames(3);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"parent-start", "child", "parent-end"}));
}

TEST_F(RoutineTest, StopsWithItsHandleItsOwnerOrDeactivation) {
    RoutineHandle h = owner->StartRoutine(owner->Forever());
    Frames(2);
    EXPECT_EQ(owner->log.size(), 2u);
    h.Stop();
    Frames(2);
    EXPECT_EQ(owner->log.size(), 2u);
    EXPECT_FALSE(h.IsRunning());

    owner->StartRoutine(owner->Forever());
    owner->gameObject().SetActive(false);
    owner->gameObject().SetActive(true);
    Frames(2);
    // Still the two entries of the first routine: the second was stopped before its first frame,
    // and reactivating the object did not resume it.
    EXPECT_EQ(owner->log.size(), 2u) << "deactivation stops routines for good";

    h = owner->StartRoutine(owner->Forever());
    runtime.Destroy(&owner->gameObject());
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST_F(RoutineTest, UntilPredicateAndInactiveOwnerRefusal) {
    bool go = false;
    struct W : Component {
        Routine Run(bool* go, int* hits) {
            // The lambda holds the pointer, not the value, so a later change to the test's
            // variable is seen at the next check.
            co_await Wait::Until([go] { return *go; });
            ++*hits;
        }
    };
    int hits = 0;
    auto* w = runtime.CreateObject("w")->AddComponent<W>();
    RoutineHandle h = w->StartRoutine(w->Run(&go, &hits));
    Frames(3);
    EXPECT_EQ(hits, 0);
    go = true;
    Frames(1);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(h.IsRunning());

    LogCapture log;
    w->gameObject().SetActive(false);
    EXPECT_FALSE(w->StartRoutine(w->Run(&go, &hits)).IsRunning());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "A routine cannot start on the inactive or destroyed object 'w'"));
}
