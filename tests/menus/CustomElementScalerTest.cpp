/*
 * Checks how an element's scale is adapted to the shape of the screen. The factor is the screen's
 * aspect divided by that of the CanvasScaler's reference resolution, or the reverse when inverted;
 * the start scale is multiplied by it and by a per-axis multiplier, then bounded below and above.
 * The work happens in the first frame, so the tests create an element, set its fields and then
 * call Frame.
 */
#include <gtest/gtest.h>

#include "menus/CustomElementScaler.h"
#include "platform/core/Log.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;

namespace {

// Phone and tablet shapes against the usual 1080 x 1920 reference (aspect 0.5625).
struct ScreenShape {
    const char* name;
    int width, height;
};
const ScreenShape kTallPhone{"9:19.5", 1080, 2340};  // 0.4615
const ScreenShape kPhone{"9:16", 1080, 1920};        // 0.5625
const ScreenShape kTablet{"3:4", 1536, 2048};        // 0.75

struct CustomElementScalerTest : test::UIFixture {
    GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        // Sets the reference aspect, 1080 / 1920 = 0.5625, that the expected values below are
        // based on.
        AddScaler(canvas)->referenceResolution = {1080, 1920};
    }
    // An element two levels below the canvas (the scaler is found on an ancestor).
    CustomElementScaler* MakeElement(Vector2 scale) {
        GameObject* group = runtime.CreateObject("Group", &canvas->transform());
        GameObject* element = runtime.CreateObject("Element", &group->transform());
        element->transform().SetLocalScale(scale);
        // The component has not scaled anything yet when it is returned, which leaves the caller
        // free to set its fields.
        return element->AddComponent<CustomElementScaler>();
    }
};

}  // namespace

// The tall phone gives 0.4615 / 0.5625 = 0.8205, or 1.21875 inverted. The tablet gives 1.333,
// capped at 1, or 0.75 inverted. The rows leave the bounds at their defaults, which act as 0.3 and
// 1 on the final scale: 0.2 * 0.8205 = 0.1641 is lifted to 0.3.
TEST_F(CustomElementScalerTest, ScalesByTheScreenShapeWithinItsBounds) {
    struct Case {
        const char* what;
        ScreenShape screen;
        Vector2 start;
        bool inverse, ignoreMin, ignoreMax;
        Vector2 multiplier;
        Vector2 expected;
    } cases[] = {
        {"tall phone shrinks the element",
         kTallPhone,
         {1, 1},
         false,
         false,
         false,
         {1, 1},
         {0.8205f, 0.8205f}},
        {"tall phone, inverse, is capped at the maximum",
         kTallPhone,
         {1, 1},
         true,
         false,
         false,
         {1, 1},
         {1, 1}},
        {"tall phone, inverse, uncapped",
         kTallPhone,
         {1, 1},
         true,
         false,
         true,
         {1, 1},
         {1.21875f, 1.21875f}},
        {"the reference shape keeps the scale",
         kPhone,
         {0.6f, 0.8f},
         false,
         false,
         false,
         {1, 1},
         {0.6f, 0.8f}},
        {"tablet grows it, capped", kTablet, {1, 1}, false, false, false, {1, 1}, {1, 1}},
        {"tablet, inverse, shrinks it", kTablet, {1, 1}, true, false, false, {1, 1}, {0.75f, 0.75f}},
        {"the minimum lifts a small element",
         kTallPhone,
         {0.2f, 0.2f},
         false,
         false,
         false,
         {1, 1},
         {0.3f, 0.3f}},
        {"ignoring the minimum lets it shrink",
         kTallPhone,
         {0.2f, 0.2f},
         false,
         true,
         false,
         {1, 1},
         {0.16410f, 0.16410f}},
        {"multiplier per axis, then the bounds",
         kPhone,
         {1, 1},
         false,
         false,
         false,
         {0.5f, 0.1f},
         {0.5f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + ": " + c.what);
        // The size is set before the frame that reads it. Elements from earlier rows stay under
        // the canvas, each with its own scale.
        Screen::SetSize(c.screen.width, c.screen.height);
        CustomElementScaler* scaler = MakeElement(c.start);
        scaler->inverseScale = c.inverse;
        scaler->ignoreMinScale = c.ignoreMin;
        scaler->ignoreMaxScale = c.ignoreMax;
        scaler->multiplierScale = c.multiplier;
        Frame();
        Vector2 scale = scaler->transform().localScale();
        EXPECT_NEAR(scale.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(scale.y, c.expected.y, 1e-4f);
    }
}

TEST_F(CustomElementScalerTest, MinimumIsAppliedBeforeTheMaximum) {
    // On the reference shape the factor is 1, so just the bounds change the scale.
    Screen::SetSize(kPhone.width, kPhone.height);
    CustomElementScaler* scaler = MakeElement({0.1f, 0.1f});
    // 0.1 is raised to 0.9 and then cut to 0.5. Applying the bounds the other way round would end
    // at 0.9.
    scaler->minScale = {0.9f, 0.9f};
    scaler->maxScale = {0.5f, 0.5f};  // contradictory bounds: the maximum has the last word
    Frame();
    EXPECT_EQ(scaler->transform().localScale(), (Vector2{0.5f, 0.5f}));
}

TEST_F(CustomElementScalerTest, ScalesOnceOnItsFirstFrame) {
    Screen::SetSize(kTallPhone.width, kTallPhone.height);
    CustomElementScaler* scaler = MakeElement({1, 1});
    scaler->ignoreMinScale = true;
    // Scaling again in each frame would compound to about 0.8205 cubed, or 0.55, after three
    // frames.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_NEAR(scaler->transform().localScale().x, 0.8205f, 1e-4f);
}

TEST_F(CustomElementScalerTest, WithoutACanvasScalerItSaysSoAndLeavesTheElement) {
    Screen::SetSize(kTallPhone.width, kTallPhone.height);
    // Created without a parent, so no CanvasScaler is found above it. The fixture's canvas is
    // still there, which shows that the search follows ancestors and not the whole scene.
    GameObject* loose = runtime.CreateObject("Loose");
    loose->transform().SetLocalScale({0.7f, 0.7f});
    loose->AddComponent<CustomElementScaler>();
    // The capture has to exist before the frame, because that is when the error is logged.
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CustomElementScaler need CanvasScaler to work"));
    // The failed lookup must leave the start scale exactly as it was, hence no tolerance.
    EXPECT_EQ(loose->transform().localScale(), (Vector2{0.7f, 0.7f}));
}
