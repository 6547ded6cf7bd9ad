/*
 * Checks how an element on a canvas gets scaled for screens of another shape than the 1080 x 1920
 * reference. Classify is called directly with bare aspect ratios. The other tests set the screen
 * size first, add the component to an element, fill in its settings and run two frames. By then
 * the component has put a single CustomElementScaler in its place, and the element's local scale
 * shows which settings were handed over.
 */
#include <gtest/gtest.h>

#include "menus/CustomElementScaler.h"
#include "menus/CustomElementScalerThickAndThin.h"
#include "platform/core/Log.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;

namespace {

using Kind = CustomElementScalerThickAndThin::ScreenSize;
using Mode = CustomElementScalerThickAndThin::ResizeMode;

// Gives the tests a canvas whose scaler holds the reference resolution. MakeElement parents its
// object to that canvas, because the component needs a CanvasScaler, and sets the local scale
// before adding the component, so the component meets the element at its designed size.
struct CustomElementScalerThickAndThinTest : test::UIFixture {
    GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        AddScaler(canvas)->referenceResolution = {1080, 1920};
    }
    CustomElementScalerThickAndThin* MakeElement(Vector2 scale) {
        GameObject* element = runtime.CreateObject("Element", &canvas->transform());
        element->transform().SetLocalScale(scale);
        return element->AddComponent<CustomElementScalerThickAndThin>();
    }
};

}  // namespace

TEST_F(CustomElementScalerThickAndThinTest, ClassifiesScreensAgainstTheReference) {
    const float reference = 1080.0f / 1920.0f;
    // Aspect is width over height, and the reference is 0.5625. A phone at 0.4615 lies below it by
    // more than the sensitivity and is Thick; a tablet at 0.75 lies above and is Thin. The near
    // cases stay 0.0001 off the 0.001 limit, so float rounding can't decide them.
    struct Case {
        const char* screen;
        float aspect;
        float sensitivity;
        Kind expected;
    } cases[] = {
        {"9:19.5 phone", 1080.0f / 2340.0f, 0.001f, Kind::Thick},
        {"9:16 phone", 1080.0f / 1920.0f, 0.001f, Kind::Normal},
        {"720 x 1280, the same shape", 720.0f / 1280.0f, 0.001f, Kind::Normal},
        {"3:4 tablet", 0.75f, 0.001f, Kind::Thin},
        {"just inside the sensitivity", reference + 0.0009f, 0.001f, Kind::Normal},
        {"just outside it", reference + 0.0011f, 0.001f, Kind::Thin},
        {"a negative sensitivity counts by its size", reference - 0.0009f, -0.001f, Kind::Normal},
        {"no sensitivity: only the same shape is normal", reference - 0.0001f, 0.0f, Kind::Thick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(CustomElementScalerThickAndThin::Classify(c.aspect, reference, c.sensitivity), c.expected);
    }
}

TEST_F(CustomElementScalerThickAndThinTest, HandsTheMatchingSettingsToAScalerAndLeaves) {
    struct Case {
        const char* what;
        int width, height;
        Mode mode;
        Vector2 start;
        Vector2 expected;
    } cases[] = {
        // Tall phone (0.4615): the plain ratio 0.8205 shrinks, the inverse 1.2188 grows.
        {"9:19.5, resize smaller", 1080, 2340, Mode::ResizeSmaller, {1, 1}, {0.8205f, 0.8205f}},
        {"9:19.5, resize bigger", 1080, 2340, Mode::ResizeBigger, {1, 1}, {1.21875f, 1.21875f}},
        // Tablet (0.75): the plain ratio 1.3333 grows, the inverse 0.75 shrinks.
        {"3:4, resize smaller", 1536, 2048, Mode::ResizeSmaller, {1, 1}, {0.75f, 0.75f}},
        {"3:4, resize bigger", 1536, 2048, Mode::ResizeBigger, {1, 1}, {1.3333f, 1.3333f}},
        // The reference shape keeps the element as designed, even outside the default bounds.
        {"9:16 keeps a large element", 1080, 1920, Mode::ResizeBigger, {1.7f, 1.4f}, {1.7f, 1.4f}},
        {"9:16 keeps a small element", 1080, 1920, Mode::ResizeSmaller, {0.1f, 0.2f}, {0.1f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.width, c.height);
        CustomElementScalerThickAndThin* picker = MakeElement(c.start);
        picker->resizeMode = c.mode;
        // Lifts both maximums above the largest expected result, 1.3333, so these cases show the
        // bare ratio and not a bound.
        picker->maxThickScale = picker->maxThinScale = {2, 2};
        // Taken before the frames run: the picker removes itself during them, and its pointer must
        // not be used afterwards.
        GameObject& element = picker->gameObject();
        Frame();
        Frame();
        EXPECT_EQ(element.GetComponent<CustomElementScalerThickAndThin>(), nullptr) << "removes itself";
        ASSERT_EQ(element.GetComponents<CustomElementScaler>().size(), 1u);
        Vector2 scale = element.transform().localScale();
        EXPECT_NEAR(scale.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(scale.y, c.expected.y, 1e-4f);
    }
}

TEST_F(CustomElementScalerThickAndThinTest, EachScreenKindUsesItsOwnBounds) {
    Screen::SetSize(1080, 2340);  // thick
    CustomElementScalerThickAndThin* picker = MakeElement({1, 1});
    picker->resizeMode = Mode::ResizeBigger;
    // On this screen the bigger ratio is 0.5625 / 0.4615 = 1.21875, above both thick maximums, so
    // x stops at 1.1 and y at 1.2. With the thin maximum of 5, 1.21875 would pass uncut on both
    // axes.
    picker->maxThickScale = {1.1f, 1.2f};
    picker->maxThinScale = {5, 5};
    picker->multiplierThinScale = {9, 9};
    GameObject& element = picker->gameObject();
    Frame();
    Frame();
    EXPECT_NEAR(element.transform().localScale().x, 1.1f, 1e-5f);
    EXPECT_NEAR(element.transform().localScale().y, 1.2f, 1e-5f);
}

TEST_F(CustomElementScalerThickAndThinTest, WithoutACanvasScalerItSaysSoAndAddsNothing) {
    Screen::SetSize(1080, 2340);
    // Created without a parent, so there is no canvas above it to find a scaler on.
    GameObject* loose = runtime.CreateObject("Loose");
    loose->AddComponent<CustomElementScalerThickAndThin>();
    LogCapture log;
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CustomElementScalerThickAndThin need CanvasScaler to work"));
    EXPECT_EQ(loose->GetComponent<CustomElementScaler>(), nullptr);
    EXPECT_EQ(loose->transform().localScale(), (Vector2{1, 1}));
}
