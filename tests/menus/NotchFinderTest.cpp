/*
 * Checks how safe-area insets set on Screen become a notch verdict, and how the adjuster
 * components turn that verdict into one shift of their element. The insets are static state read
 * when an adjuster wakes, so the tests set them before adding or activating one. The first test
 * asks NotchFinder directly; the others read anchoredPosition afterwards, and the last also looks
 * at the strip object that its adjuster shows.
 */
#include <gtest/gtest.h>

#include "menus/LevelPickerNotchAdjustment.h"
#include "menus/NotchFinder.h"
#include "platform/data/ComponentRegistry.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;

namespace {

using NotchFinderTest = test::UIFixture;

// How far the safe area stays away from each screen edge, and the verdict expected for it.
struct Inset {
    const char* screen;
    float left, top, right, bottom;
    bool notch;
};

// Each adjuster as the templates name it, and where it puts an element that starts at (10, 20).
struct Adjuster {
    const char* type;
    Vector2 notched;
};

// The shift depends on the type: from (10, 20), WorldBeginNotchAdjustment lowers by 90 (20 - 90 =
// -70), while SkinsPanelCloseButtonNotchAdjustment goes 110 to the left (10 - 110 = -100) and
// keeps y.
const Adjuster kAdjusters[] = {
    {"Notch_GameRoom_RestartLevelButton", {10, -75}},
    {"Notch_GameRoom_UI_Bullets", {10, -75}},
    {"Notch_gameRoom_UI_ExitButton", {10, -75}},
    {"Notch_IAPPanel_CloseButton", {10, -46}},
    {"Notch_IAPPanel_CoinButton_UI", {10, -46}},
    {"Notch_LevelPicker_LevelsLabel", {10, -32}},
    {"Notch_LevelPicker_UI_BackButton", {10, -92}},
    {"Notch_MainMenu_CoinButton_UI", {10, -95}},
    {"Notch_MainMenu_Logo_UI", {10, -385}},
    {"Notch_MainMenu_OptionsButton_UI", {10, -73}},
    {"Notch_MainMenu_StarsCounter", {10, -145}},
    {"Notch_SkinsMenu_WheelOfFortune", {10, -529}},
    {"Notch_SkinsPanel_BackButton", {10, -68}},
    {"MainMenuLogoNotchAdjustment", {10, -342}},
    {"SkinsPanelCloseButtonNotchAdjustment", {-100, 20}},
    {"WorldBeginNotchAdjustment", {10, -70}},
    {"LevelPickerNotchAdjustment", {10, -70}},
};

}  // namespace

// Height alone decides: 88 off the top or 34 off the bottom shortens the safe area, while 44 off
// each side narrows it and leaves its height whole.
TEST_F(NotchFinderTest, ANotchIsASafeAreaShorterThanTheScreen) {
    const Inset cases[] = {
        {"full screen", 0, 0, 0, 0, false},
        {"notch at the top", 0, 88, 0, 0, true},
        {"home bar at the bottom", 0, 0, 0, 34, true},
        {"side insets only (landscape cut-out)", 44, 0, 44, 0, false},
    };
    for (const Inset& c : cases) {
        SCOPED_TRACE(c.screen);
        Screen::SetSafeAreaInsets(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(NotchFinder::IsNotch(), c.notch);
    }
}

TEST_F(NotchFinderTest, EachAdjusterMovesItsElementOnlyOnANotchedScreen) {
    for (bool notched : {false, true}) {
        Screen::SetSafeAreaInsets(0, notched ? 88.0f : 0.0f, 0, 0);
        for (const Adjuster& a : kAdjusters) {
            SCOPED_TRACE(std::string(a.type) + (notched ? " notched" : " plain"));
            // A new element for each adjuster, since a shared one would carry the shift of the
            // adjuster before it.
            GameObject* canvas = MakeCanvas("Canvas");
            RectTransform* rect =
                MakeRect("Element", canvas, {0.5f, 1.0f}, {0.5f, 1.0f}, {10, 20}, {100, 50});
            auto component = ComponentRegistry::Create(a.type);
            ASSERT_TRUE(component) << "not registered";
            // No frame runs between this and the check, so the shift has to happen as the
            // component is added.
            rect->gameObject().AddComponent(component);
            EXPECT_EQ(rect->anchoredPosition(), notched ? a.notched : (Vector2{10, 20}));
            runtime.DestroyImmediate(canvas);
        }
    }
}

TEST_F(NotchFinderTest, AdjustersActOnceWhenCreated) {
    Screen::SetSafeAreaInsets(0, 88, 0, 0);
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rect = MakeRect("Label", canvas, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -200}, {100, 50});
    rect->gameObject().AddComponent(ComponentRegistry::Create("WorldBeginNotchAdjustment"));
    // One shift gives -200 - 90 = -290; a shift repeated on a later frame would show as -380 or
    // lower.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, -290})) << "lowered by 90 once, not every frame";
}

TEST_F(NotchFinderTest, LevelPickerAdjustmentShowsItsNotchStrip) {
    GameObject* canvas = MakeCanvas("Canvas");
    for (bool notched : {false, true}) {
        SCOPED_TRACE(notched ? "notched" : "plain");
        Screen::SetSafeAreaInsets(0, notched ? 88.0f : 0.0f, 0, 0);
        GameObject* strip = runtime.CreateObject("NotchStrip", &canvas->transform());
        // Hidden at first, so the notched pass proves that the adjustment shows it and the plain
        // pass that it leaves it alone.
        strip->SetActive(false);
        RectTransform* rect = MakeRect("Header", canvas, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -50}, {100, 50});
        // Added inactive so the strip can be wired before it wakes, as a template does.
        rect->gameObject().SetActive(false);
        auto* adjust = rect->gameObject().AddComponent<LevelPickerNotchAdjustment>();
        adjust->notchAdjustmentImage = strip->ref();
        // Waking does the work at once: -50 - 90 = -140 on the notched pass.
        rect->gameObject().SetActive(true);
        EXPECT_EQ(strip->activeSelf(), notched);
        EXPECT_EQ(rect->anchoredPosition().y, notched ? -140.0f : -50.0f);
    }
}
