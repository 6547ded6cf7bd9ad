#include <gtest/gtest.h>

#include "app/vantor/Options.h"
#include "platform/core/Camera.h"
#include "platform/core/InputScript.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"

using namespace vk;

TEST(Options, ParsesValuesAndRejectsBadOnesWithTheOptionNamed) {
    std::string error;
    auto o = ParseOptions({"--headless", "--frames", "30", "--window", "1080x1920", "--level", "4",
                           "--safe-area", "0,88,0,34", "--seed", "7"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 30);
    EXPECT_EQ(o->windowWidth, 1080);
    EXPECT_EQ(o->mode, "standard");
    EXPECT_EQ(*o->level, 4);
    EXPECT_EQ((*o->safeArea)[1], 88.0f);

    o = ParseOptions({"--screenshot", "shot.png", "--screenshot-at", "1.5", "--frame-time"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_EQ(*o->screenshotAt, 1.5);
    EXPECT_TRUE(o->frameTime);

    o = ParseOptions({"--ads", "no-fill", "--ads-auto-close", "--store", "decline"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ads, "no-fill");
    EXPECT_TRUE(o->adsAutoClose);
    EXPECT_EQ(o->store, "decline");

    struct Bad {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Bad& b : std::vector<Bad>{
             {{"--frobnicate"}, "unknown option '--frobnicate' (try --help)"},
             {{"--seconds"}, "--seconds needs a value"},
             {{"--seconds", "soon"}, "--seconds: 'soon' is not a number of seconds"},
             {{"--window", "540"}, "--window: '540' is not a size like 540x960"},
             {{"--level", "0"}, "--level: '0' is not a valid level number"},
             {{"--mode", "arcade"}, "--mode: 'arcade' is not standard or rocket"},
             {{"--mode", "rocket"}, "--mode needs --level N"},
             {{"--safe-area", "1,2,3"}, "--safe-area: '1,2,3' is not four insets in pixels like 0,88,0,34"},
             {{"--screenshot-at", "2"}, "--screenshot-at needs --screenshot FILE"},
             {{"--ads", "sometimes"}, "--ads: 'sometimes' is not fill, no-fill, slow or fail"},
             {{"--store", "maybe"}, "--store: 'maybe' is not approve, decline or fail"},
             {{"--screenshot", "a.png", "--screenshot-at", "-1"}, "--screenshot-at: '-1' is not a number of seconds"},
         }) {
        EXPECT_FALSE(ParseOptions(b.args, error));
        EXPECT_EQ(error, b.message);
    }
}

TEST(InputScript, ReportsTheFirstBadLineWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"0.5 down 1 2\nsoon up 1 2\n", "s:2: 'soon' is not a time in seconds"},
             Case{"# comment\n\n1 jump 1 2\n", "s:3: unknown event 'jump'"},
             Case{"1 down 1\n", "s:1: 'down' needs x and y"},
             Case{"2 key Escape\n1 key R\n", "s:2: times must not go backwards"},
             Case{"1 up 1 2 3\n", "s:1: unexpected '3' at the end of the line"},
         }) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, FeedsEventsWhenDueAndMapsWorldPointsThroughTheCamera) {
    Screen::SetSize(540, 960);
    Runtime runtime;
    runtime.CreateObject("cam")->AddComponent<Camera>()->orthographicSize = 8.0f;
    std::string error;
    auto script = InputScript::Parse("0.1 down-world 0 4 # aim\n0.2 up 270 0\n0.2 key Escape\n", "s", error);
    ASSERT_TRUE(script) << error;
    InputState input;
    script->Feed(0.05, input);
    EXPECT_FALSE(input.pointerDown());
    script->Feed(0.1, input);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_NEAR(input.pointerPosition().x, 270.0f, 1e-3f);
    EXPECT_NEAR(input.pointerPosition().y, 720.0f, 1e-3f);
    input.EndFrame();
    script->Feed(0.2, input);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_NEAR(input.pointerPosition().y, 960.0f, 1e-3f) << "window pixels count from the top";
    EXPECT_TRUE(input.keyDown("Escape"));
    EXPECT_TRUE(script->finished());
}
