// The countdown label counts down in real time to 1 and stops there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/Counter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

using CounterTest = test::HudFixture;

}  // namespace

// Each case is read mid-step rather than on a change. The step lasts countTime / startValue, so 3
// s over 3 is one second and 2 s over 4 is half a second. The extra "1" samples at the end show
// that the label stays put, and a start value of 0 is left as it is.
TEST_F(CounterTest, CountsDownOneStepAtATimeToOneAndStops) {
    struct Case {
        int startValue;
        float countTime;
        float sampleEvery;               // seconds, sampled between steps
        std::vector<const char*> shown;  // at sampleEvery / 2, then every sampleEvery
    };
    const Case cases[] = {
        {3, 3.0f, 1.0f, {"3", "2", "1", "1", "1"}},
        {4, 2.0f, 0.5f, {"4", "3", "2", "1", "1"}},  // a step every half second
        {1, 3.0f, 1.0f, {"1", "1"}},
        {0, 3.0f, 1.0f, {"0", "0"}},  // nothing to count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startValue);
        GameObject* obj = runtime_->CreateObject("Countdown");
        Text* text = obj->AddComponent<Text>();
        Counter* counter = obj->AddComponent<Counter>();
        counter->startValue = c.startValue;
        counter->countTime = c.countTime;
        Frames(1, 0.01f);  // starts
        for (size_t s = 0; s < c.shown.size(); ++s) {
            SCOPED_TRACE(s);
            // The first wait is half a step, so with one-second steps the reads fall about 0.5,
            // 1.5 and 2.5 s after the start, and a frame more or less cannot tip a sample into the
            // next number.
            Seconds(s == 0 ? c.sampleEvery / 2 : c.sampleEvery);
            EXPECT_EQ(text->text, c.shown[s]);
        }
        runtime_->Destroy(obj);
        Frames(1, 0.01f);
    }
}

TEST_F(CounterTest, KeepsCountingWhileTheGameIsPaused) {
    GameObject* obj = runtime_->CreateObject("Countdown");
    Text* text = obj->AddComponent<Text>();
    obj->AddComponent<Counter>();
    Frames(1, 0.01f);
    Time::SetTimeScale(0.0f);
    Seconds(2.05f);
    // The time scale is shared by everything that runs, so it goes back to 1 before the check.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(text->text, "1");
}
