// The coin counter: every coin adds to the count and bounces the plank and the coin within their
// limits; once the coins stop, both settle back to rest and the count stays.
#include <gtest/gtest.h>

#include "hud/CoinsCounter.h"
#include "platform/core/GameObject.h"
#include "platform/data/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

struct CoinsCounterTest : test::HudFixture {
    CoinsCounter* counter = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        GameObject* obj = Templates::Instantiate("Prefabs/UI/CoinsCounter");
        ASSERT_NE(obj, nullptr);
        counter = obj->GetComponent<CoinsCounter>();
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(counter->CounterPlank && counter->CounterImage && counter->CounterText);
        // Known tuning, whatever the template's look.
        counter->plankScaleModifier = 1.2f;
        counter->imageScaleModifier = 1.5f;
        counter->plankMaxScale = 1.3f;
        counter->imageMaxScale = 2.0f;
        counter->angleGain = 10.0f;
        counter->plankMaxAngle = 25.0f;
    }
    float PlankScale() const { return counter->CounterPlank->transform().localScale().x; }
    float ImageScale() const { return counter->CounterImage->transform().localScale().x; }
    float ImageAngle() const { return counter->CounterImage->transform().localRotation(); }
    std::string Shown() const { return counter->CounterText->text; }
};

}  // namespace

TEST_F(CoinsCounterTest, EachCoinAddsAndBouncesWithinTheLimits) {
    EXPECT_EQ(Shown(), "0");
    struct Step {
        int value;
        int count;
        float plank, image, angle;
    };
    // Back-to-back coins, no frame in between: each swell starts from the last one.
    const Step steps[] = {
        {1, 1, 1.2f, 1.5f, 10.0f},
        {5, 6, 1.3f, 2.0f, 20.0f},    // plank and image capped
        {10, 16, 1.3f, 2.0f, 25.0f},  // the tip capped too
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        counter->IncrementCounter(s.value);
        EXPECT_EQ(counter->CoinsCount(), s.count);
        EXPECT_EQ(Shown(), std::to_string(s.count));
        EXPECT_NEAR(PlankScale(), s.plank, 1e-4f);
        EXPECT_NEAR(ImageScale(), s.image, 1e-4f);
        EXPECT_NEAR(ImageAngle(), s.angle, 1e-4f);
    }
}

TEST_F(CoinsCounterTest, AfterTheLastCoinItHoldsBrieflyThenSettlesBackToRest) {
    counter->IncrementCounter(3);
    counter->IncrementCounter(4);
    const float swollen = PlankScale();
    const float tipped = ImageAngle();
    Frames(1, 0.01f);  // inside the short hold
    EXPECT_FLOAT_EQ(PlankScale(), swollen);
    EXPECT_FLOAT_EQ(ImageAngle(), tipped);
    Seconds(0.1f);
    EXPECT_LT(PlankScale(), swollen);
    EXPECT_LT(ImageAngle(), tipped);
    Seconds(2.0f);
    EXPECT_NEAR(PlankScale(), counter->baseScale.x, 0.01f);
    EXPECT_NEAR(ImageScale(), counter->baseScale.x, 0.01f);
    EXPECT_NEAR(ImageAngle(), counter->baseRotation, 0.1f);
    EXPECT_EQ(counter->CoinsCount(), 7);
    EXPECT_EQ(Shown(), "7");
}
