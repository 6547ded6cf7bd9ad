// The tutorial panels: the way in and out, the hostage warning's pop-in, and the hand's gesture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hud/HostagesTutorialController.h"
#include "hud/TutorialController.h"
#include "hud/TutorialHand.h"
#include "platform/core/GameObject.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

struct TutorialTest : test::HudFixture {
    // Keeps the reference in root, then returns whatever controller the object carries. A null
    // result means that the template or the component is absent.
    TutorialController* Open(const std::string& path) {
        GameObject* obj = Templates::Instantiate(path);
        if (!obj) return nullptr;
        root = obj->ref();
        return obj->GetComponent<TutorialController>();
    }
    // Looks the button up by its path in the template on each call. It dereferences root
    // unchecked, so it may be called only while the tutorial's object exists.
    Button* OK() const {
        Transform* t = root->transform().Find("Panel/Card/OKButton");
        return t ? t->gameObject().GetComponent<Button>() : nullptr;
    }
    // Turns false once the tutorial has removed itself; after that, pointers into the panel must
    // not be used.
    Ref<GameObject> root;
};

}  // namespace

TEST_F(TutorialTest, SlidesInOverTheShadeAndLeavesOnOKRemovingItself) {
    TutorialController* tutorial = Open("Prefabs/UI/Tutorials/Tutorial_Shoot");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->backgroundImage && tutorial->tutorialPanel);
    ASSERT_NE(OK(), nullptr);
    Image* shade = tutorial->backgroundImage.get();
    RectTransform* panel = tutorial->tutorialPanel.get();
    EXPECT_EQ(shade->color.a, 0.0f);
    EXPECT_EQ(panel->anchoredPosition().y, -TutorialController::kPanelOffset);

    // Five frames in, the panel must lie strictly between its start at -kPanelOffset and its
    // resting place at 0, which rules out a jump straight to the end.
    Seconds(0.1f);
    EXPECT_GT(shade->color.a, 0.0f);
    EXPECT_GT(panel->anchoredPosition().y, -TutorialController::kPanelOffset);
    EXPECT_LT(panel->anchoredPosition().y, 0.0f) << "still on its way up";
    // Half a second in total, enough for both the shade and the panel to reach their final values
    // exactly.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(shade->color.a, TutorialController::kShadeAlpha);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);

    // It waits for the player however long that takes.
    Seconds(5.0f);
    ASSERT_TRUE(root);

    // No frame runs between the two clicks, so the second one meets a tutorial that has only just
    // begun to leave. One counted sound shows that it was ignored.
    OK()->Click();
    OK()->Click();  // a second press while it leaves changes nothing
    EXPECT_EQ(ButtonSounds(), 1);
    Seconds(0.2f);
    ASSERT_TRUE(root);
    EXPECT_GT(panel->anchoredPosition().y, 0.0f) << "on its way out through the top";
    EXPECT_LT(shade->color.a, TutorialController::kShadeAlpha);
    // 0.4 s after OK the object is gone, so neither panel nor shade is read below this point.
    Seconds(0.2f);
    EXPECT_FALSE(root) << "the tutorial removes its own object";
}

TEST_F(TutorialTest, OKDuringTheWayInSendsThePanelOutFromWhereItIs) {
    TutorialController* tutorial = Open("Prefabs/UI/Tutorials/Tutorial_Portals");
    ASSERT_NE(tutorial, nullptr);
    // At 0.1 s the panel is still below its resting place, as the test above checks, so OK
    // interrupts a move in progress.
    Seconds(0.1f);
    OK()->Click();
    Seconds(0.1f);
    // Had the way in gone on, it would have pulled the panel back down towards 0.
    const float y = tutorial->tutorialPanel->anchoredPosition().y;
    // The height is compared with the one read 0.1 s earlier. A way in that was still running
    // would pull towards 0 and could make the panel drop or stall between the two readings.
    Seconds(0.1f);
    ASSERT_TRUE(root);
    EXPECT_GT(tutorial->tutorialPanel->anchoredPosition().y, y);
    // Makes 0.4 s since OK, the same time the full way out is given in the test above.
    Seconds(0.2f);
    EXPECT_FALSE(root);
}

TEST_F(TutorialTest, TheHostageWarningPopsInAfterThePanelHasArrived) {
    ASSERT_NE(Open("Prefabs/UI/Tutorials/Tutorial_Hostages"), nullptr);
    auto* warning = root->GetComponentInChildren<HostagesTutorialController>();
    ASSERT_NE(warning, nullptr);
    // A frame of zero length lets the new objects update once without using up any of the pop
    // delay.
    Frames(1, 0.0f);
    EXPECT_EQ(warning->transform().localScale().x, 0.0f);
    // Stops two frames (0.04 s) short of the delay, so rounding to whole frames cannot carry the
    // check past it.
    Seconds(HostagesTutorialController::kPopDelay - 0.04f);
    EXPECT_EQ(warning->transform().localScale().x, 0.0f) << "nothing shows before the delay";
    // Now 0.16 s past the delay, with the warning growing. The 0.3 s after that must bring it to
    // full size.
    Seconds(0.2f);
    EXPECT_GT(warning->transform().localScale().x, 0.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(warning->transform().localScale().x, 1.0f);
}

// Needs no runtime or template: PoseAt is asked for a pose at a given time, so the hand is built
// directly and only its two drag ends are set.
TEST(TutorialHandPose, ARoundAppearsPressesDragsLetsGoAndFades) {
    TutorialHand hand;
    hand.dragFrom = {0.0f, 100.0f};
    hand.dragTo = {200.0f, -100.0f};
    // appear 0.25, press 0.15, drag 1.0, release 0.15, hold 0.4, fade 0.25, pause 0.35
    ASSERT_FLOAT_EQ(hand.CycleTime(), 2.55f);
    struct Case {
        float t;
        float x;  // NAN: somewhere strictly between the ends
        float alpha;
        bool pressed, aiming, released;
    };
    // Adding up the phase times, the press starts at 0.25, the drag at 0.40, the release at 1.40,
    // the hold at 1.55, the fade at 1.95 and the pause at 2.20. So 0.35 falls in the press, 1.45
    // in the release, 1.8 in the hold and 2.4 in the pause. The last case is 0.9 plus one full
    // cycle.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, false, false, false},      // invisible at the press point
        {0.35f, 0.0f, 1.0f, false, false, false},     // going down, not yet pressed
        {0.9f, NAN, 1.0f, true, true, false},         // dragging
        {1.45f, 200.0f, 1.0f, false, true, true},     // let go at the end point
        {1.8f, 200.0f, 1.0f, false, true, true},      // held there, the shot's effect showing
        {2.4f, 200.0f, 0.0f, false, false, false},    // faded
        {2.55f + 0.9f, NAN, 1.0f, true, true, false}  // the next round is the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        const TutorialHand::Pose pose = hand.PoseAt(c.t);
        // NAN compares unequal even to itself, so the marker has to be detected with isnan and not
        // with an equality test.
        if (std::isnan(c.x)) {
            EXPECT_GT(pose.position.x, 0.0f);
            EXPECT_LT(pose.position.x, 200.0f);
        } else {
            EXPECT_FLOAT_EQ(pose.position.x, c.x);
        }
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f);
        EXPECT_EQ(pose.pressed, c.pressed);
        EXPECT_EQ(pose.aiming, c.aiming);
        EXPECT_EQ(pose.released, c.released);
        if (c.pressed) {
            EXPECT_LT(pose.scale, 1.0f) << "a pressing hand is pushed in";
        }
    }
}

TEST_F(TutorialTest, TheAimLineAndArmFollowTheFingerOnlyWhilePressed) {
    ASSERT_NE(Open("Prefabs/UI/Tutorials/Tutorial_Shoot"), nullptr);
    auto* hand = root->GetComponentInChildren<TutorialHand>();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->aimLine && hand->aimArm && hand->pressMark);
    auto* fingertip = hand->gameObject().GetComponent<RectTransform>();
    Frames(1, 0.0f);
    EXPECT_FALSE(hand->aimLine->gameObject().activeSelf());

    // Into the drag.
    Seconds(hand->appearTime + hand->pressTime + hand->dragTime / 2);
    ASSERT_TRUE(hand->aimLine->gameObject().activeSelf());
    EXPECT_TRUE(hand->pressMark->activeSelf());
    // The vector from the aim origin to the fingertip gives both expectations: its length is the
    // line's width and its direction the rotation in degrees. With d = (30, 40) the line would be
    // 50 wide and turned by about 53.1 degrees.
    const Vector2 d = fingertip->anchoredPosition() - hand->aimOrigin;
    EXPECT_NEAR(hand->aimLine->sizeDelta().x, std::sqrt(d.x * d.x + d.y * d.y), 1.0f)
        << "the line reaches the fingertip";
    const float angle = std::atan2(d.y, d.x) * kRad2Deg;
    EXPECT_NEAR(hand->aimLine->transform().localRotation(), angle, 0.5f);
    EXPECT_NEAR(hand->aimArm->transform().localRotation(), angle, 0.5f);

    // After the release the line goes; the arm keeps its aim.
    Seconds(hand->dragTime / 2 + hand->pressTime + 0.1f);
    EXPECT_FALSE(hand->aimLine->gameObject().activeSelf());
    EXPECT_FALSE(hand->pressMark->activeSelf());
    // The finger stopped at dragTo, so the arm's lasting angle can be worked out from that point
    // instead of from the live fingertip.
    const Vector2 end = hand->dragTo - hand->aimOrigin;
    EXPECT_NEAR(hand->aimArm->transform().localRotation(), std::atan2(end.y, end.x) * kRad2Deg, 1.0f);
}

// What the shot knocks away leaves the picture at the release and is back for the next round, while
// what it sets off shows over the same stretch: the knight's armour comes off, the loose plates fly.
TEST_F(TutorialTest, TheShotKnocksTheArmourOffAtTheReleaseAndItIsBackForTheNextRound) {
    ASSERT_NE(Open("Prefabs/UI/Tutorials/Tutorial_Armour"), nullptr);
    auto* hand = root->GetComponentInChildren<TutorialHand>();
    ASSERT_NE(hand, nullptr);
    // The plates are looked up once and kept as pointers, since the shot only switches them on and
    // off.
    std::vector<GameObject*> worn, loose;
    for (const char* path : {"Knight/Helmet", "Knight/Breastplate", "Knight/GreaveFront"}) {
        Transform* t = root->transform().Find(std::string("Panel/Card/Stage/") + path);
        ASSERT_NE(t, nullptr) << path;
        worn.push_back(&t->gameObject());
    }
    for (const char* path : {"LooseHelmet", "LooseBreastplate"}) {
        Transform* t = root->transform().Find(std::string("Panel/Card/Stage/") + path);
        ASSERT_NE(t, nullptr) << path;
        loose.push_back(&t->gameObject());
    }

    // The moment the finger lets go, counted from the start of a round. With the times of the pose
    // test it is 1.4 s.
    const float release = hand->appearTime + hand->pressTime + hand->dragTime;
    struct Case {
        float at;  // seconds into the round
        bool worn;
    };
    // Case times are absolute but Seconds takes a duration, so the loop runs only the difference
    // and the cases must stay in rising order. With the pose test's times they are 0, 1.3, 1.5,
    // 1.9, 2.5 and 4.05 s, the last one lying in the second round.
    float now = 0.0f;
    for (const Case& c :
         {Case{0.0f, true}, Case{release - 0.1f, true}, Case{release + 0.1f, false},
          Case{release + hand->pressTime + hand->holdTime - 0.05f, false},
          Case{hand->CycleTime() - 0.05f, true}, Case{hand->CycleTime() + release + 0.1f, false}}) {
        SCOPED_TRACE("t = " + std::to_string(c.at));
        Seconds(c.at - now);
        now = c.at;
        for (GameObject* plate : worn) EXPECT_EQ(plate->activeSelf(), c.worn) << plate->name;
        // The loose plates must be the exact opposite of the worn ones at each moment, so the two
        // sets never show together.
        for (GameObject* plate : loose) EXPECT_EQ(plate->activeSelf(), !c.worn) << plate->name;
    }
}
