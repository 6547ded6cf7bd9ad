/*
 * Builds a small menu from a JSON template, drives it with injected pointer input and checks what
 * a button and a toggle do in response. The fixture instantiates the menu once per test, finds its
 * button and probe, and adds a counting listener, so each click can be seen both through the
 * authored event entry and through code. Input helpers advance frames, so results are read after
 * they return. The last test replaces the hand-driven pointer with a parsed input script that
 * looks its target up by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/InputScript.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/ui/UITestSupport.h"

namespace vk::test {
// Records entry-point calls from wired events, and what level input saw each frame.
class UiProbe : public Component {
    VK_COMPONENT(UiProbe)
public:
    std::vector<int> hits;
    std::vector<bool> levelDown, levelHeld;
    // Both vectors gain one entry per update, so their length also tells how many frames have
    // passed since they were cleared.
    void Update() override {
        levelDown.push_back(Input::GetMouseButtonDown());
        levelHeld.push_back(Input::GetMouseButton());
    }
    void Reflect(Reflector& r) override {
        // The name given here must match the "method" string in kMenu, since the authored onClick
        // entry reaches this lambda by that name.
        r.Method("Hit", [this](const EventArg& a) { hits.push_back(a.AsInt()); });
    }
};
VK_REGISTER_COMPONENT(UiProbe);
}  // namespace vk::test

using namespace vk;
using namespace vk::test;

namespace {

// Play's onClick entry points at the object with id "probe" and passes the integer 3, which is
// what the probe should record. The zero fadeDuration lets tests read a state's tint in the frame
// it changes, and pressedScale is the 0.9 that the look test expects.
constexpr const char* kMenu = R"({
  "name": "Menu",
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}],
  "children": [
    {"id": "probe", "name": "Probe", "components": [{"type": "UiProbe"}]},
    {"name": "Play", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 200]},
      {"type": "Image", "color": [1, 0.5, 0]},
      {"type": "Button", "fadeDuration": 0, "pressedScale": 0.9, "clickSound": "snd_button",
       "onClick": [{"target": {"ref": "probe"}, "component": "UiProbe", "method": "Hit", "arg": {"int": 3}}]}
    ]}
  ]
})";

struct Buttons : UIFixture {
    GameObject* menu = nullptr;
    Button* play = nullptr;
    UiProbe* probe = nullptr;
    int clicks = 0;
    // On 540x960 the scaler halves canvas units: the button covers x 170..370, y 430..530.
    const Vector2 inside{270, 480}, alsoInside{360, 520}, outside{100, 100};

    // The steps depend on each other: parse, instantiate, then look up the children by name. A
    // fatal assertion here makes the test body be skipped, so tests can use the pointers without
    // checking them again. The closing frame runs before any input arrives, and it may already
    // have added entries to the probe.
    void SetUp() override {
        auto tpl = Templates::Parse(kMenu, "Test/Menu");
        ASSERT_TRUE(tpl);
        menu = Templates::Instantiate(*tpl);
        ASSERT_TRUE(menu);
        play = menu->transform().Find("Play")->gameObject().GetComponent<Button>();
        probe = menu->transform().Find("Probe")->gameObject().GetComponent<UiProbe>();
        ASSERT_TRUE(play && probe);
        // This listener sits beside the authored entry on the same event, so one click should
        // raise clicks by one and also add one hit to the probe.
        play->onClick.AddListener([this] { ++clicks; });
        Frame();
    }
};

TEST_F(Buttons, WiredEntriesAndCodeListenersRunOnceForATap) {
    std::vector<std::string> sounds;
    // The player callback is replaced before the tap so that the sound name is captured in the
    // vector. The name comes from clickSound in the template.
    UISystem::Of(runtime).clickSoundPlayer = [&](const std::string& s) { sounds.push_back(s); };
    Tap(inside);
    EXPECT_EQ(probe->hits, (std::vector<int>{3}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"snd_button"}));
}

// One row of the table below: steps are played in order and clicks is the total expected from the
// whole row.
struct Gesture {
    const char* name;
    std::vector<std::pair<char, Vector2>> steps;  // d(own), m(ove), u(p), t(ap in one frame)
    int clicks;
};

// A click needs the press to start on the button and the release to happen over it; where the
// pointer went in between does not matter. Going off and back therefore gives 1, while pressing
// outside and releasing inside gives 0. The rows share one button, so each ends with the pointer
// up; a row that left it down would change the meaning of the next.
TEST_F(Buttons, OnlyAPressReleasedOverTheButtonClicks) {
    const Vector2 in = inside, in2 = alsoInside, out = outside;
    const Gesture gestures[] = {
        {"down and up inside", {{'d', in}, {'u', in}}, 1},
        {"down and up in one frame", {{'t', in}}, 1},
        {"moving within the button", {{'d', in}, {'m', in2}, {'u', in2}}, 1},
        {"released outside", {{'d', in}, {'u', out}}, 0},
        {"pressed outside, released inside", {{'d', out}, {'u', in}}, 0},
        {"dragged off and released there", {{'d', in}, {'m', out}, {'u', out}}, 0},
        {"dragged off and back", {{'d', in}, {'m', out}, {'m', in}, {'u', in}}, 1},
        {"two taps", {{'t', in}, {'d', in}, {'u', in}}, 2},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        clicks = 0;
        for (auto [kind, p] : g.steps) {
            if (kind == 'd') Down(p);
            if (kind == 'm') Move(p);
            if (kind == 'u') Up(p);
            // Both edges are injected before a single frame runs, so the button has to handle a
            // press and a release that arrive together. The separate Down and Up helpers spend a
            // frame each and would not cover this.
            if (kind == 't') {
                runtime.input().InjectPointerDown(p);
                runtime.input().InjectPointerUp(p);
                Frame();
            }
        }
        EXPECT_EQ(clicks, g.clicks);
    }
}

// Down, Frame and Up advance one frame each, which gives the three expected entries. The last one
// shows that the release frame is hidden from the level as well. The vectors are cleared first
// because frames run during set-up may have left entries.
TEST_F(Buttons, APressOnTheUIIsHiddenFromLevelInputUntilReleased) {
    probe->levelDown.clear();
    probe->levelHeld.clear();
    Down(inside);
    Frame();
    Up(inside);
    EXPECT_EQ(probe->levelDown, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(probe->levelHeld, (std::vector<bool>{false, false, false}));

    probe->levelDown.clear();
    Down(outside);
    EXPECT_EQ(probe->levelDown, (std::vector<bool>{true})) << "a press on empty screen reaches the level";
    Up(outside);
}

// A locked button still claims the pointer, so the press does not fall through to the level, and a
// full press and release raises onDisabledClick in place of onClick. The second half locks the
// button through a group on the menu root while the button's own flag stays true.
TEST_F(Buttons, NonInteractableButtonsDoNotClickButStillTakeThePress) {
    int disabledClicks = 0;
    play->onDisabledClick.AddListener([&disabledClicks] { ++disabledClicks; });
    play->interactable = false;
    Down(inside);
    EXPECT_TRUE(runtime.input().pointerClaimedByUI());
    Up(inside);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(disabledClicks, 1) << "the press is answered as a press on something locked";
    Down(inside);
    Up(outside);
    EXPECT_EQ(disabledClicks, 1) << "released elsewhere: no press at all";
    play->interactable = true;
    Tap(inside);
    EXPECT_EQ(disabledClicks, 1);
    EXPECT_EQ(clicks, 1);
    // The earlier tap left this at 1, so it is reset to let the group checks count from zero.
    clicks = 0;

    auto* group = menu->AddComponent<CanvasGroup>();
    group->interactable = false;
    // A frame passes before currentState is read, so the state has had a chance to follow the
    // group's flag.
    Frame();
    EXPECT_EQ(play->currentState(), Selectable::State::Disabled);
    Tap(inside);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap(inside);
    EXPECT_EQ(clicks, 1);
}

// The pressed look depends on the pointer being over the button as well as held: moving off
// restores the normal tint, scale and sprite before the release, and the disabled look replaces
// them once the button is locked.
TEST_F(Buttons, PressedLookTintsScalesAndSwapsWhileHeldOver) {
    auto* image = play->gameObject().GetComponent<Image>();
    auto* rt = play->gameObject().GetComponent<RectTransform>();
    play->transition = Selectable::Transition::TintAndSprite;
    play->pressedSprite = "button_down";
    play->disabledSprite = "button_off";

    Down(inside);
    EXPECT_TRUE(play->isPressed());
    EXPECT_EQ(image->stateTint(), play->pressedColor);
    EXPECT_FLOAT_EQ(rt->visualScale, 0.9f);
    EXPECT_EQ(image->activeSprite(), "button_down");
    Move(outside);
    EXPECT_EQ(image->stateTint(), play->normalColor);
    EXPECT_FLOAT_EQ(rt->visualScale, 1.0f);
    EXPECT_EQ(image->activeSprite(), "");
    Up(outside);

    play->interactable = false;
    Frame();
    EXPECT_EQ(image->stateTint(), play->disabledColor);
    EXPECT_EQ(image->activeSprite(), "button_off");
    // The template gives three colour components, so the alpha of 1 expected here is the one
    // filled in for the missing fourth.
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0, 1})) << "the tint never overwrites the colour";
}

// Overrides the template's zero fade with 0.1 seconds. The first comparison only works while the
// pressed colour has less red than the normal one, because it looks for red still on its way down.
// The ten further frames must together outlast the fade; at 60 frames a second they take about
// 0.167 seconds.
TEST_F(Buttons, TintsFadeOverRealTime) {
    auto* image = play->gameObject().GetComponent<Image>();
    play->fadeDuration = 0.1f;
    Down(inside);
    const Color first = image->stateTint();
    EXPECT_GT(first.r, play->pressedColor.r) << "not there in one frame";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(image->stateTint(), play->pressedColor);
    Up(inside);
}

TEST_F(Buttons, ToggleFlipsAndReportsTheNewValue) {
    // The rectangle is 200 canvas units square in the bottom-left corner. At the scale of 0.5 it
    // covers pixels 0 to 100 on both axes, so the taps at (50, 50) land in its centre.
    RectTransform* rt = MakeRect("Sound", menu, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    rt->gameObject().AddComponent<Image>();
    GameObject* check = runtime.CreateObject("Check", &rt->transform());
    auto* mark = check->AddComponent<Image>();
    mark->raycastTarget = false;
    auto* toggle = rt->gameObject().AddComponent<Toggle>();
    // The toggle shows its value by enabling or disabling this graphic, which is why the mark is
    // checked after each change of value. The toggle starts on, so the first tap reports false and
    // the second true.
    toggle->graphic = Ref<Graphic>::From(mark);
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](const EventArg& a) { values.push_back(a.AsBool()); });
    Frame();
    Tap({50, 50});
    Tap({50, 50});
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_TRUE(mark->enabled());
    // With false as the second argument the value and the mark change but the listener is not
    // called, so the list keeps its two entries.
    toggle->SetIsOn(false, false);
    EXPECT_FALSE(mark->enabled());
    EXPECT_EQ(values.size(), 2u);
}

}  // namespace

// Each way of hiding the button must make the locator fail, and the script must then report the
// first tap it could not place instead of clicking. The cases share one menu, so the end of the
// loop undoes every kind of change before the next case starts.
TEST_F(Buttons, AScriptedTapPressesTheNamedElementAndStopsWhereThereIsNone) {
    GameObject& playObject = play->gameObject();
    CanvasGroup* group = menu->AddComponent<CanvasGroup>();
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool found;
    };
    const Case cases[] = {
        {"shown", [] {}, true},
        {"inactive", [&] { playObject.SetActive(false); }, false},
        {"faded out", [&] { group->alpha = 0.0f; }, false},
        {"scaled to nothing",
         [&] {
             playObject.transform().SetLocalScale({0.0f, 0.0f});
         },
         false},
        {"canvas off", [&] { menu->GetComponent<Canvas>()->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        std::string error;
        auto script = InputScript::Parse("0.1 tap Play\n0.2 tap Play\n", "taps.txt", error);
        ASSERT_TRUE(script) << error;
        UISystem& ui = UISystem::Of(runtime);
        // The script knows only a name, so it needs this lookup before the first Feed to turn
        // "Play" into a screen position at the moment of the tap.
        script->SetTapLocator([&ui](const std::string& name) { return ui.FindVisibleElementCentre(name); });
        clicks = 0;
        // Feed comes before Frame so that injected input is handled in the same step. Thirty steps
        // of 1/60 reach 0.5 seconds, well past the taps due near steps 6 and 12.
        for (int frame = 1; frame <= 30; ++frame) {
            script->Feed(frame / 60.0, runtime.input());
            Frame();
        }
        if (c.found) {
            EXPECT_EQ(clicks, 2);
            EXPECT_TRUE(script->finished());
            EXPECT_EQ(script->missedTap(), nullptr);
        } else {
            EXPECT_EQ(clicks, 0);
            ASSERT_NE(script->missedTap(), nullptr);
            EXPECT_EQ(script->missedTap()->line, 1);
            EXPECT_EQ(script->missedTap()->key, "Play");
        }
        playObject.SetActive(true);
        group->alpha = 1.0f;
        playObject.transform().SetLocalScale({1.0f, 1.0f});
        menu->GetComponent<Canvas>()->SetEnabled(true);
    }
    std::string error;
    // A tap without a name is refused at parse time, and the message carries the file name and the
    // line number of the script.
    EXPECT_FALSE(InputScript::Parse("1 tap\n", "bad.txt", error));
    EXPECT_EQ(error, "bad.txt:1: 'tap' needs the name of a UI object");
}
