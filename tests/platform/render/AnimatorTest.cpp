/*
 * Runs an Animator built from JSON templates by ticking a Runtime by hand in 0.02 s steps, then
 * reads back the transforms, sprite and colour that its tracks write. One test plays a looping
 * state and then a one-shot state on the same object, so the second half starts from wherever the
 * loop left off. The other keeps a single state playing and changes the child hierarchy between
 * ticks, to see which object the track writes to.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/data/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace vk;

namespace {
// A gunner whose arm is animated: "Raise" once (with an end event), "Idle" looping with frames.
constexpr const char* kGunner = R"({
  "name": "Gunner",
  "components": [{"type": "SpriteRenderer", "sprite": "frame_1"},
    {"type": "Animator", "defaultState": "Idle", "states": [
      {"name": "Idle", "loop": true, "tracks": [
        {"path": "", "sprite": [{"time": 0, "sprite": "frame_1"}, {"time": 0.2, "sprite": "frame_2"},
                                {"time": 0.4, "sprite": "frame_3"}]}], "length": 0.6},
      {"name": "Raise", "loop": false, "tracks": [
        {"path": "Arm", "rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}],
         "position": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [1, 2]}]},
        {"path": "", "color": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 0.5, "value": [1, 0, 0, 1]}]},
        {"path": "Missing", "scale": [{"time": 0, "value": [2, 2]}]}]}]}],
  "children": [{"name": "Arm"}]
})";
}  // namespace

TEST(Animator, PlaysNamedStatesFromDataLoopingOrOnceWithAnEndEvent) {
    Runtime runtime;
    Renderer::Of(runtime);
    auto tpl = Templates::Parse(kGunner, "Test/Gunner");
    ASSERT_TRUE(tpl);
    GameObject* gunner = Templates::Instantiate(*tpl);
    ASSERT_TRUE(gunner);
    auto* anim = gunner->GetComponent<Animator>();
    auto* body = gunner->GetComponent<SpriteRenderer>();
    Transform* arm = gunner->transform().Find("Arm");
    ASSERT_TRUE(anim && body && arm);
    EXPECT_EQ(anim->currentState(), "Idle") << "the default state plays when enabled";

    struct Frame {
        float at;
        const char* sprite;
    };
    float now = 0;
    // Each sample lies in the middle of a 0.2 s sprite frame, so a tick of timing error cannot
    // change the answer. The last two are past the 0.6 s length: 0.7 wraps to 0.1 and 0.9 to 0.3.
    for (const Frame& f : {Frame{0.1f, "frame_1"}, Frame{0.3f, "frame_2"}, Frame{0.5f, "frame_3"},
                           Frame{0.7f, "frame_1"}, Frame{0.9f, "frame_2"}}) {
        // The margin absorbs rounding in the summed steps; without it a sum just under the target
        // would cost one tick too many.
        while (now < f.at - 1e-4f) {
            runtime.Tick(0.02f);
            now += 0.02f;
        }
        EXPECT_EQ(body->sprite, f.sprite) << "at " << f.at << " s (the loop is 0.6 s)";
    }

    std::vector<std::string> ended;
    anim->AddEndListener([&](const std::string& s) { ended.push_back(s); });
    // Capturing starts before Play because the track with the unknown path belongs to Raise.
    LogCapture log;
    ASSERT_TRUE(anim->Play("Raise"));
    for (int i = 0; i < 13; ++i) runtime.Tick(0.02f);  // 0.26 s
    // At 0.26 s of 0.5 s the blend is 0.52, giving 46.8 degrees, y 1.04 and green 0.48. One tick
    // turns the arm 3.6 degrees, so the tolerance would expose a start that is a tick off.
    EXPECT_NEAR(arm->localRotation(), 90 * 0.26f / 0.5f, 0.5f);
    EXPECT_NEAR(arm->localPosition().y, 2 * 0.26f / 0.5f, 0.02f);
    EXPECT_NEAR(body->color.g, 1 - 0.26f / 0.5f, 0.02f);
    EXPECT_TRUE(ended.empty());
    // This brings the total to 0.66 s, past the last keys at 0.5 s, with ticks left over in which
    // a repeated end event would show.
    for (int i = 0; i < 20; ++i) runtime.Tick(0.02f);
    EXPECT_EQ(ended, std::vector<std::string>{"Raise"}) << "once, at its end";
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(arm->localRotation(), 90.0f) << "a finished state holds its last pose";
    EXPECT_EQ(log.Count("Animator on 'Gunner': no child 'Missing'"), 1) << "a wrong path is reported once";

    EXPECT_FALSE(anim->Play("Dance"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'Gunner' has no state 'Dance'"));
}

// A track drives whatever its path names now: a target destroyed and made again, a missing one
// that appears, one moved under another parent.
TEST(Animator, TracksFollowTheTreeAsItChanges) {
    Runtime runtime;
    Renderer::Of(runtime);
    auto tpl = Templates::Parse(R"({
      "name": "Figure",
      "components": [{"type": "Animator", "defaultState": "Wave", "states": [
        {"name": "Wave", "loop": true, "length": 1, "tracks": [
          {"path": "Arm/Hand", "rotation": [{"time": 0, "value": 10}, {"time": 1, "value": 10}]}]}]}],
      "children": [{"name": "Arm", "children": [{"name": "Hand"}]}, {"name": "Other"}]
    })",
                                "Test/Figure");
    ASSERT_TRUE(tpl);
    GameObject* figure = Templates::Instantiate(*tpl);
    ASSERT_TRUE(figure);
    Transform* arm = figure->transform().Find("Arm");
    Transform* other = figure->transform().Find("Other");
    LogCapture log;
    // Both keys hold 10, so the rotation is the same at every time in the loop and the value tells
    // only whether the track reaches the hand.
    runtime.Tick(0.02f);
    EXPECT_FLOAT_EQ(arm->Find("Hand")->localRotation(), 10.0f);

    runtime.Destroy(&arm->Find("Hand")->gameObject());
    // These ticks run with nothing at Arm/Hand, so the track has to survive a lost target before a
    // new one appears.
    runtime.Tick(0.02f);
    runtime.Tick(0.02f);
    GameObject* hand = runtime.CreateObject("Hand", arm);
    runtime.Tick(0.02f);
    EXPECT_FLOAT_EQ(hand->transform().localRotation(), 10.0f) << "the new hand is driven";

    hand->transform().SetParent(other, false);
    // The hand still carries the 10 from the last tick; clearing it makes any further write by the
    // track visible.
    hand->transform().SetLocalRotation(0);
    runtime.Tick(0.02f);
    EXPECT_FLOAT_EQ(hand->transform().localRotation(), 0.0f) << "no longer at Arm/Hand";
    GameObject* second = runtime.CreateObject("Hand", arm);
    runtime.Tick(0.02f);
    EXPECT_FLOAT_EQ(second->transform().localRotation(), 10.0f);
}
