/*
 * Exercises the program's two text inputs, the command line and the timed input script. Both
 * parsers return a value that tests false on refusal and put the reason in `error`, so the
 * accepting cases assert the result before reading from it, and the refusing cases compare the
 * whole message. The last test goes past parsing: it feeds a parsed script into an `InputState`
 * while a runtime with a camera exists, because world coordinates in a script need one to become
 * pointer positions.
 */
#include <gtest/gtest.h>

#include "app/vantor/Options.h"
#include "platform/core/Camera.h"
#include "platform/core/InputScript.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"

using namespace vk;

// Each block assigns a new parse to `o`, so nothing carries over from the block before: `level` is
// 4 after the first call and unset again after `--bonus 2`. Numbers that may be absent are read
// through `*`, which is only valid once the option was given.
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
    // The insets keep the order of the text: in "0,88,0,34" index 1 is 88.
    EXPECT_EQ((*o->safeArea)[1], 88.0f);
    EXPECT_FALSE(o->openLinks) << "opened addresses are only logged unless asked";

    // `--frame-time` stands last with nothing after it, so it must be taken as a plain switch and
    // not ask for a value as `--seconds` does.
    o = ParseOptions({"--screenshot", "shot.png", "--screenshot-at", "1.5", "--frame-time"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_EQ(*o->screenshotAt, 1.5);
    EXPECT_TRUE(o->frameTime);

    o = ParseOptions({"--ads", "no-fill", "--ads-auto-close", "--store", "decline", "--open-links"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ads, "no-fill");
    EXPECT_TRUE(o->adsAutoClose);
    EXPECT_TRUE(o->openLinks);
    EXPECT_EQ(o->store, "decline");

    // The folder has to exist on the machine running the test, since a path that is no folder is
    // refused (see the table below).
    o = ParseOptions({"--assets", "/tmp"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->assetsOverlay, "/tmp");

    o = ParseOptions({"--now", "2027-01-03T10:00"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->now, "2027-01-03T10:00");

    o = ParseOptions({"--headless", "--bonus", "2", "--exit-on-end"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(*o->bonus, 2);
    EXPECT_FALSE(o->level);
    EXPECT_EQ(o->mode, "standard");
    EXPECT_TRUE(o->exitOnEnd);
    EXPECT_FALSE(o->tutorials) << "a level from the command line goes straight to play";

    o = ParseOptions({"--level", "1", "--tutorials"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->tutorials);

    struct Bad {
        std::vector<std::string> args;
        std::string message;
    };
    // Some entries have a well-formed value and still fail. "3000000000" is all digits but above
    // 2147483647, the largest 32-bit int; "2027-02-30T10:00" has the right shape but names a day
    // February lacks; "rocket" is a known mode but is refused without a level or bonus to apply it
    // to.
    for (const Bad& b : std::vector<Bad>{
             {{"--frobnicate"}, "unknown option '--frobnicate' (try --help)"},
             {{"--seconds"}, "--seconds needs a value"},
             {{"--seconds", "soon"}, "--seconds: 'soon' is not a number of seconds"},
             {{"--window", "540"}, "--window: '540' is not a size like 540x960"},
             {{"--level", "0"}, "--level: '0' is not a valid level number"},
             {{"--mode", "arcade"}, "--mode: 'arcade' is not standard or rocket"},
             {{"--mode", "rocket"}, "--mode needs --level N or --bonus N"},
             {{"--bonus", "0"}, "--bonus: '0' is not a valid level number"},
             {{"--level", "3000000000"}, "--level: '3000000000' is not a valid level number"},
             {{"--level", "2", "--bonus", "1"}, "--level and --bonus cannot go together (one room opens)"},
             {{"--safe-area", "1,2,3"}, "--safe-area: '1,2,3' is not four insets in pixels like 0,88,0,34"},
             {{"--screenshot-at", "2"}, "--screenshot-at needs --screenshot FILE"},
             {{"--ads", "sometimes"}, "--ads: 'sometimes' is not fill, no-fill, slow or fail"},
             {{"--store", "maybe"}, "--store: 'maybe' is not approve, decline or fail"},
             {{"--assets", "/no/such/folder"}, "--assets: '/no/such/folder' is not a folder"},
             {{"--now", "tomorrow"}, "--now: 'tomorrow' is not a local date and time like 2027-01-03T10:00"},
             {{"--now", "2027-02-30T10:00"},
              "--now: '2027-02-30T10:00' is not a local date and time like 2027-01-03T10:00"},
             {{"--screenshot", "a.png", "--screenshot-at", "-1"},
              "--screenshot-at: '-1' is not a number of seconds"},
             // Without an end these would run for ever.
             {{"--seconds", "nan"}, "--seconds: 'nan' is not a number of seconds"},
             {{"--seconds", "inf"}, "--seconds: 'inf' is not a number of seconds"},
             {{"--screenshot", "a.png", "--screenshot-at", "nan"},
              "--screenshot-at: 'nan' is not a number of seconds"},
         }) {
        // `error` is not cleared between entries. Neighbouring entries expect different messages,
        // so a refusal that left the old text in place would fail the comparison.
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
             // A misspelt key would press nothing and the script would go on as if it had.
             Case{"1 key Escpae\n", "s:1: unknown key 'Escpae'"},
             Case{"1 key r\n", "s:1: unknown key 'r'"},
             // A time of nan would hold back every later event; an aim at infinity breaks the physics.
             Case{"nan key R\n", "s:1: 'nan' is not a time in seconds"},
             Case{"9e305 up-world 2.939 66\n", "s:1: '9e305' is later than 1000000 seconds"},
             Case{"1 down 1 2\ninf up 1 2\n", "s:2: 'inf' is not a time in seconds"},
             Case{"1 up-world inf -inf\n",
                  "s:1: coordinates 'inf -inf' are out of range (at most 1000000 either way)"},
             Case{"1 up 1 nan\n", "s:1: coordinates '1 nan' are out of range (at most 1000000 either way)"},
             Case{"1 move 2e6 0\n", "s:1: coordinates '2e6 0' are out of range (at most 1000000 either way)"},
             Case{"1 down 1 2\n\x01\x02garbage\xff\n", "s:2: '\x01\x02garbage\xff' is not a time in seconds"},
         }) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, RefusesFilesThatAreNoScriptsBeforeReadingThemWhole) {
    std::string error;
    // /dev/zero never reaches an end, so a loader that read to the end before checking the size
    // would not return.
    EXPECT_FALSE(InputScript::Load("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: larger than 16 MiB; not a script");
    EXPECT_FALSE(InputScript::Load("/tmp", error));
    EXPECT_EQ(error, "/tmp: is a folder, not a script");

    // All 100000 events share the time 1: equal times are accepted, only a smaller one is refused.
    // At 8 bytes a line the text is 800000 bytes.
    std::string many;
    for (int i = 0; i < 100000; ++i) many += "1 key R\n";
    auto script = InputScript::Parse(many, "many", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), 100000u);
    many.clear();
    for (int i = 0; i <= InputScript::kMaxLines; ++i) many += "\n";
    EXPECT_FALSE(InputScript::Parse(many, "blank", error));
    EXPECT_EQ(error, "blank:1000001: more than 1000000 lines");
}

TEST(InputScript, FeedsEventsWhenDueAndMapsWorldPointsThroughTheCamera) {
    // With an orthographic size of 8 the view is 16 units high, so 960 pixels give 60 pixels a
    // unit. World point (0, 4) then lies at x = 270 and y = 480 + 4 * 60 = 720, counted from the
    // bottom.
    Screen::SetSize(540, 960);
    Runtime runtime;
    runtime.CreateObject("cam")->AddComponent<Camera>()->orthographicSize = 8.0f;
    std::string error;
    // The first line ends in a comment, which must not be taken for an extra argument. The last
    // two events share the time 0.2, so a single `Feed` has to deliver both.
    auto script = InputScript::Parse("0.1 down-world 0 4 # aim\n0.2 up 270 0\n0.2 key Escape\n", "s", error);
    ASSERT_TRUE(script) << error;
    InputState input;
    script->Feed(0.05, input);
    EXPECT_FALSE(input.pointerDown());
    script->Feed(0.1, input);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_NEAR(input.pointerPosition().x, 270.0f, 1e-3f);
    EXPECT_NEAR(input.pointerPosition().y, 720.0f, 1e-3f);
    // Closes the frame of the press, so that the release is fed into a frame of its own.
    input.EndFrame();
    script->Feed(0.2, input);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_NEAR(input.pointerPosition().y, 960.0f, 1e-3f) << "window pixels count from the top";
    EXPECT_TRUE(input.keyDown("Escape"));
    EXPECT_TRUE(script->finished());
}
