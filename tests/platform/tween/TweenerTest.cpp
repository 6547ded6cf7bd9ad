/*
 * Runs tweens through a real Runtime, frame by frame, and checks the values and callbacks they
 * produce. A tween is described by chained calls on Tween, and nothing moves until the fixture
 * ticks the runtime, normally by 0.1 seconds. Durations are chosen as simple multiples of that
 * step, so the expected progress can be worked out by counting frames. The tests cover timing,
 * loops, cancelling, destroyed owners and tweens made from inside callbacks or updates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Runtime.h"
#include "platform/tween/Tween.h"

using namespace vk;

namespace {
struct TweenerTest : ::testing::Test {
    Runtime runtime;
    // Must stay declared after runtime, which it is added to. The Tween calls name no tweener, yet
    // their tweens are counted in this one.
    Tweener& tweener = runtime.Add(std::make_unique<Tweener>());
    GameObject* obj = runtime.CreateObject("panel");

    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) runtime.Tick(dt);
    }
};

// Makes a tween from its own Update, the way game code does.
struct Starter : Component {
    std::function<void()> start;
    void Update() override {
        // Empties start before running it, so the function runs once although Update comes every
        // frame.
        if (start) std::exchange(start, nullptr)();
    }
};
}  // namespace

TEST_F(TweenerTest, DefaultsToOneSecondOfExponentialEaseOut) {
    float value = -1.0f;
    int completed = 0;
    Tween::Value(obj, 0.0f, 10.0f).OnUpdate([&](float v) { value = v; }).OnComplete([&] { ++completed; });
    Frames(3);
    // With no duration or ease given, 0.3 seconds is 0.3 of the way through: 1 - 2^-3 = 0.875, so
    // the value is 8.75.
    EXPECT_NEAR(value, 10.0f * Evaluate(Ease::OutExpo, 0.3f), 1e-4f);
    Frames(6);
    EXPECT_EQ(completed, 0);
    Frames(1);
    // Exact equality is intended: the last frame must give the end value itself.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    Frames(10);
    EXPECT_EQ(completed, 1) << "completion is reported once";
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenerTest, GameTimeTweensHoldAtTimeScaleZeroRealTimeOnesRun) {
    runtime.time().timeScale = 0.0f;
    float game = 0.0f, real = 0.0f;
    // A null owner is accepted; such a tween belongs to no object.
    Tween::Value(nullptr, 0.0f, 1.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&](float v) { game = v; });
    Tween::Value(nullptr, 0.0f, 1.0f, 0.5f).SetEase(Ease::Linear).SetUnscaled().OnUpdate([&](float v) {
        real = v;
    });
    Frames(3);
    EXPECT_EQ(game, 0.0f);
    // Three real frames are 0.3 of 0.5 seconds, hence 0.6, while the other tween has seen no time
    // pass.
    EXPECT_NEAR(real, 0.6f, 1e-5f);
    Frames(2);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(game, 0.0f);
    // The held tween still counts as active, since it is waiting and not finished.
    EXPECT_EQ(tweener.ActiveCount(), 1u);
}

TEST_F(TweenerTest, DelayPostponesTheStartAndTheStartValue) {
    obj->transform().SetLocalScale({0.0f, 0.0f});
    int started = 0;
    auto handle =
        Tween::Scale(obj, 1.0f, 0.4f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] { ++started; });
    Frames(1);
    obj->transform().SetLocalScale({0.5f, 0.5f});  // changed while the tween waits
    Frames(1);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(obj->transform().localScale().x, 0.5f);
    Frames(1);  // 0.05 s past the delay
    EXPECT_EQ(started, 1);
    // The tween starts from 0.5, the scale set during the wait, and not from the 0 in place when
    // it was made. The 0.05 seconds past the delay count at once: 0.5 + 0.5 * 0.125 = 0.5625.
    EXPECT_NEAR(obj->transform().localScale().x, 0.5f + 0.5f * 0.05f / 0.4f, 1e-5f);
    Frames(4);
    EXPECT_EQ(obj->transform().localScale(), (Vector2{1.0f, 1.0f}));
    // The handle can still be asked after its tween has ended.
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenerTest, LoopsEndWhereTheirKindSays) {
    struct Case {
        LoopType loop;
        int count;
        int framesUntilDone;  // 0.1 s frames, 0.5 s cycles
        float endValue;
    };
    // For PingPong one count is a trip there and back, two cycles of 0.5 seconds, so a count of 1
    // takes 10 frames and ends at the start value. A Restart count is a single cycle.
    const Case cases[] = {
        {LoopType::None, -1, 5, 1.0f},
        {LoopType::Restart, 2, 10, 1.0f},
        {LoopType::PingPong, 1, 10, 0.0f},
        {LoopType::PingPong, 2, 20, 0.0f},
    };
    for (const Case& c : cases) {
        // The callbacks hold references to these locals, which works because each case runs its
        // tween to completion before they go out of scope.
        float value = -1.0f;
        int completed = 0;
        Tween::Value(nullptr, 0.0f, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoop(c.loop, c.count)
            .OnUpdate([&](float v) { value = v; })
            .OnComplete([&] { ++completed; });
        // Stops one frame early, so that completing too soon fails as well as completing too late.
        Frames(c.framesUntilDone - 1);
        EXPECT_EQ(completed, 0) << static_cast<int>(c.loop) << " x" << c.count;
        Frames(1);
        EXPECT_EQ(completed, 1) << static_cast<int>(c.loop) << " x" << c.count;
        EXPECT_EQ(value, c.endValue) << static_cast<int>(c.loop) << " x" << c.count;
    }
}

TEST_F(TweenerTest, PingPongComesBackAlongTheSameCurveAndInfiniteLoopsNeverComplete) {
    std::vector<float> values;
    bool completed = false;
    Tween::Value(nullptr, 0.0f, 1.0f, 0.4f)
        .SetEase(Ease::InQuad)
        .SetLoop(LoopType::PingPong)
        .OnUpdate([&](float v) { values.push_back(v); })
        .OnComplete([&] { completed = true; });
    // Two cycles of four frames: times 0.25, 0.5, 0.75, 1, then 0.75, 0.5, 0.25, 0. The way back
    // feeds falling times to the same curve, so values[4] is 0.75² = 0.5625.
    Frames(8);
    ASSERT_EQ(values.size(), 8u);
    EXPECT_NEAR(values[0], Evaluate(Ease::InQuad, 0.25f), 1e-5f);
    EXPECT_NEAR(values[4], Evaluate(Ease::InQuad, 0.75f), 1e-5f);  // on the way back
    EXPECT_NEAR(values[6], Evaluate(Ease::InQuad, 0.25f), 1e-5f);
    Frames(200);
    EXPECT_FALSE(completed);
}

TEST_F(TweenerTest, LongFramesCarryOverIntoTheNextCycle) {
    float value = -1.0f;
    Tween::Value(nullptr, 0.0f, 1.0f, 0.4f)
        .SetEase(Ease::Linear)
        .SetLoop(LoopType::Restart)
        .OnUpdate([&](float v) { value = v; });
    Frames(1, 0.3f);
    Frames(1, 0.3f);  // 0.6 s: 0.2 s into the second cycle
    // The 0.2 seconds left after the first cycle are kept: 0.2 / 0.4 = 0.5. Dropping them would
    // put the value at the start of the cycle.
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenerTest, CancelStopsUpdatesAndCompletion) {
    GameObject* other = runtime.CreateObject("other");
    int updatesA = 0, updatesB = 0, updatesC = 0, completed = 0;
    Tween::Value(obj, 0.0f, 1.0f, 1.0f).OnUpdate([&](float) { ++updatesA; }).OnComplete([&] { ++completed; });
    Tween::Move(obj, {5.0f, 0.0f}, 1.0f).OnUpdate([&](Vector2) { ++updatesA; }).OnComplete([&] {
        ++completed;
    });
    auto b = Tween::Value(other, 0.0f, 1.0f, 1.0f).OnUpdate([&](float) { ++updatesB; }).OnComplete([&] {
        ++completed;
    });
    auto c = Tween::Value(other, 0.0f, 1.0f, 1.0f).OnUpdate([&](float) { ++updatesC; });
    Frames(2);
    EXPECT_TRUE(Tween::IsTweening(obj));
    // Cancelling by object returns how many tweens were stopped; cancelling by id returns whether
    // one was still there, so the second try below is false.
    EXPECT_EQ(Tween::Cancel(obj), 2);
    EXPECT_FALSE(Tween::IsTweening(obj));
    EXPECT_TRUE(Tween::Cancel(b.id()));
    EXPECT_FALSE(Tween::Cancel(b.id()));
    Frames(20);
    // Two tweens on obj share this counter, and both ran for two frames before the cancel.
    EXPECT_EQ(updatesA, 4);
    EXPECT_EQ(updatesB, 2);
    EXPECT_EQ(completed, 0);
    // One second at 0.1 per frame gives 10 updates; the extra frames add none.
    EXPECT_EQ(updatesC, 10) << "the other object's remaining tween was left alone";
    EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenerTest, TweensOfADestroyedObjectStopWithoutCallbacks) {
    int updates = 0, completed = 0;
    Tween::Move(obj, {10.0f, 0.0f}, 1.0f).OnUpdate([&](Vector2) { ++updates; }).OnComplete([&] {
        ++completed;
    });
    // Still in its delay when the object goes. OnStart adds to the same counter as completion, so
    // the zero checked below covers both.
    Tween::Rotate(obj, 90.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++completed; });
    Frames(2);
    runtime.Destroy(obj);  // deferred: the object still exists during the rest of this frame
    Frames(1);
    Frames(20);
    // The two updates are from before Destroy; the frame that follows it adds none.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenerTest, TransformTweensReachTheirTargets) {
    GameObject* parent = runtime.CreateObject("parent");
    GameObject* child = runtime.CreateObject("child", &parent->transform());
    parent->transform().SetPosition({100.0f, 0.0f});
    child->transform().SetLocalPosition({1.0f, 1.0f});
    // The parent stands at x = 100, so reaching world x = 0 means a local x of -100. Treating the
    // target as local would leave the child at world x = 100.
    Tween::Move(child, {0.0f, 50.0f}, 0.3f);  // world position
    Tween::MoveLocal(obj, {100.0f, 20.0f}, 0.3f);
    Tween::Rotate(obj, 90.0f, 0.3f).SetEase(Ease::OutBack);
    Tween::Scale(obj, Vector2{2.0f, 3.0f}, 0.3f);
    Frames(3);
    EXPECT_NEAR(child->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(child->transform().position().y, 50.0f, 1e-3f);
    EXPECT_EQ(obj->transform().localPosition(), (Vector2{100.0f, 20.0f}));
    // OutBack swings past 90 on the way, but the last frame must set the target exactly.
    EXPECT_EQ(obj->transform().localRotation(), 90.0f);
    EXPECT_EQ(obj->transform().localScale(), (Vector2{2.0f, 3.0f}));
}

TEST_F(TweenerTest, ColourAndAlphaGoThroughAccessors) {
    Color tint = Color::White();
    // The getter supplies the start colour and the setter receives each step. Halfway, green has
    // gone from 1 to 0.5 and alpha from 1 to 0.75.
    Tween::Color(
        obj, [&] { return tint; }, [&](Color c) { tint = c; }, Color{1.0f, 0.0f, 0.0f, 0.5f}, 0.2f)
        .SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(tint.g, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.75f, 1e-5f);
    Frames(1);
    EXPECT_EQ(tint, (Color{1.0f, 0.0f, 0.0f, 0.5f}));

    float alpha = 1.0f;
    Tween::Alpha(
        nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.2f)
        .SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
}

TEST_F(TweenerTest, TweenMadeDuringAFrameShowsItsStartValueThenCountsFromTheNextFrame) {
    std::vector<float> values;
    // Starting from Update puts the creation in the middle of a tick. That frame reports the start
    // value 2 without advancing; the next two give 3 and 4. Tweens made between ticks, as in the
    // other tests, count their first frame in full.
    obj->AddComponent<Starter>()->start = [&] {
        Tween::Value(obj, 2.0f, 4.0f, 0.2f).SetEase(Ease::Linear).OnUpdate([&](float v) {
            values.push_back(v);
        });
    };
    Frames(1);
    ASSERT_EQ(values, (std::vector<float>{2.0f}));
    Frames(2);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[1], 3.0f, 1e-5f);
    EXPECT_EQ(values[2], 4.0f);
}

TEST_F(TweenerTest, CallbacksMayChainCancelAndDestroy) {
    GameObject* doomed = runtime.CreateObject("doomed");
    std::vector<std::string> log;
    Tween::Value(obj, 0.0f, 1.0f, 0.2f).OnComplete([&] {
        log.push_back("first done");
        Tween::Cancel(obj);  // includes itself, already finished: harmless
        runtime.Destroy(doomed);
        // Must come after the Cancel on the same object, which would otherwise stop this new tween
        // too.
        Tween::Value(obj, 0.0f, 1.0f, 0.2f).OnComplete([&] { log.push_back("second done"); });
    });
    Tween::Value(doomed, 0.0f, 1.0f, 1.0f).OnComplete([&] { log.push_back("doomed done"); });
    // Ten frames are the full second that the doomed tween needs, so its absence from the log
    // comes from the destroyed object and not from stopping early.
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "second done"}));
}

TEST_F(TweenerTest, ZeroLengthTweenJumpsToItsEndOnce) {
    float value = 0.0f;
    int completed = 0;
    Tween::Value(nullptr, 0.0f, 7.0f, 0.0f).OnUpdate([&](float v) { value = v; }).OnComplete([&] {
        ++completed;
    });
    // With a duration of zero there is no fraction of time to work out, so the value goes straight
    // to 7. The further frames show that completion is not repeated.
    Frames(3);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(completed, 1);
}
