// Switches and the blocks they drive, assembled in code in the shot tests' world.
#include <gtest/gtest.h>

#include "core/GameActions.h"
#include "platform/render/SpriteRenderer.h"
#include "props/BulletTrigger.h"
#include "props/ButtonBehaviour.h"
#include "props/DespawningBlockBehaviour.h"
#include "props/DestructableButton.h"
#include "props/Lever.h"
#include "props/PillarBehaviour.h"
#include "props/RemovableBlockade.h"
#include "props/SpawningBlockBehaviour.h"
#include "props/TimedButton.h"
#include "tests/props/PropsTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct SwitchesTest : PropsFixture {
    // Every invocation of a list, in order, as "<name>".
    void Listen(EventList& list, const std::string& name) {
        // The name is captured by value because the listener runs long after Listen has returned.
        // The captured `this` means the list must not be invoked once the fixture is gone.
        list.AddListener([this, name] { heard.push_back(name); });
    }
    std::vector<std::string> heard;
};

TEST_F(SwitchesTest, ALeverIgnoresTouchesWhileItsHandleSwingsThenTogglesBack) {
    GameObject* root = Area({0.0f, 0.0f}, {0.5f, 0.5f}, 0.0f, "Lever");
    root->AddComponent<SpriteRenderer>();
    GameObject* handle = runtime->CreateObject("Handle");
    handle->transform().SetParent(&root->transform(), false);
    auto* lever = root->AddComponent<Lever>();
    lever->handleTransform = handle->ref();
    // The first angle is the handle's place when the lever is off, the second when it is on.
    lever->handleRotationMinMax = {40.0f, -40.0f};
    lever->toggleTime = 0.2f;
    lever->offSprite = "lever_base_off";
    lever->onSprite = "lever_base_on";
    Listen(lever->OnPressed, "on");
    Listen(lever->OnUnpressed, "off");
    Steps(1);
    EXPECT_FLOAT_EQ(handle->transform().localRotation(), 40.0f);
    lever->ToggleLever();
    Steps(5);  // 0.1 s: half way
    // The swing covers 80 degrees in 10 steps, 8 a step on average, so the tolerance is half a
    // step.
    EXPECT_NEAR(handle->transform().localRotation(), 0.0f, 4.0f);
    lever->ToggleLever();
    // "on" is already in the list half way through, so the event and the new sprite come at the
    // start of the swing, not at its end.
    EXPECT_EQ(heard, (std::vector<std::string>{"on"})) << "the touch during the swing is ignored";
    EXPECT_EQ(root->GetComponent<SpriteRenderer>()->sprite, "lever_base_on");
    // With the 5 steps before, this makes 11, or 0.22 s, one step more than the swing of 0.2 s
    // needs.
    Steps(6);
    EXPECT_FLOAT_EQ(handle->transform().localRotation(), -40.0f);
    lever->ToggleLever();
    Steps(11);
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "off"}));
    EXPECT_FLOAT_EQ(handle->transform().localRotation(), 40.0f);
    EXPECT_EQ(root->GetComponent<SpriteRenderer>()->sprite, "lever_base_off");
    EXPECT_EQ(Played("snd_lever_on"), 1);
    EXPECT_EQ(Played("snd_lever_off"), 1);
}

TEST_F(SwitchesTest, ALeverWithNoSwingTimeIsReadyAgainInTheNextFrame) {
    GameObject* root = Area({0.0f, 0.0f}, {0.5f, 0.5f}, 0.0f, "Lever");
    auto* lever = root->AddComponent<Lever>();
    lever->toggleTime = 0.0f;
    Steps(1);
    // Zero is raised to a tiny positive time by the first step. One frame of 0.02 s is far longer
    // than that, so the lever is ready after a single step.
    EXPECT_FLOAT_EQ(lever->toggleTime, 0.0001f);
    lever->ToggleLever();
    Steps(1);
    EXPECT_TRUE(lever->canBePressed);
    lever->ToggleLever();
    EXPECT_FALSE(lever->isPressed);
}

TEST_F(SwitchesTest, ABulletThroughALeverTogglesIt) {
    GameObject* root = Area({0.0f, 0.0f}, {0.5f, 0.5f}, 0.0f, "Lever");
    auto* lever = root->AddComponent<Lever>();
    Steps(1);
    Bullet({-3.0f, 0.0f}, {1.0f, 0.0f});
    Steps(10);
    EXPECT_TRUE(lever->isPressed);
}

TEST_F(SwitchesTest, AButtonHitTwiceActsOnceAndStaysIn) {
    int pushed = 0;
    // OnButtonPushed is shared by the whole program and this listener holds a reference to a local
    // variable. It has to be removed before the test returns, or a later push would write to a
    // dead variable.
    const int listener = GameActions::OnButtonPushed.Add([&] { ++pushed; });
    GameObject* root = Wall({2.0f, 0.0f}, {0.3f, 1.0f}, 0.0f, "Button");
    root->AddComponent<SpriteRenderer>()->sprite = "button_up";
    auto* button = root->AddComponent<ButtonBehaviour>();
    button->changeSpriteAfterPressed = true;
    button->pressedSprite = "button_down";
    button->pushOffset = {0.0f, -0.2f};
    Listen(button->linkedAction, "pressed");
    Steps(1);
    GameObject* bullet = Bullet({-1.0f, 0.0f}, {1.0f, 0.0f});
    Steps(10);
    // The first hit switched the collider off, so the second press is made by a direct call. It
    // must add no event, no sound and no further offset.
    button->PressButton();
    GameActions::OnButtonPushed.Remove(listener);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed"}));
    EXPECT_EQ(pushed, 1);
    EXPECT_EQ(Played("snd_activate_button_in_level"), 1);
    EXPECT_FALSE(button->collider->enabled());
    EXPECT_NEAR(root->transform().position().y, -0.2f, 1e-5f);
    EXPECT_EQ(root->GetComponent<SpriteRenderer>()->sprite, "button_down");
    EXPECT_LT(bullet->GetComponent<Rigidbody2D>()->velocity().x, 0.0f) << "the bullet bounced off the button";
}

TEST_F(SwitchesTest, ABreakableButtonFiresOnceForTwoBodiesArrivingTogether) {
    GameObject* root = Area({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, "Breakable");
    GameObject* push = runtime->CreateObject("Push");
    push->transform().SetParent(&root->transform(), false);
    auto* button = root->AddComponent<DestructableButton>();
    button->pushObject = push->ref();
    Listen(button->OnPressed, "pressed");
    Steps(1);
    // Both bodies start 2 units away at the same speed, so they reach the trigger in the same
    // step. Their heights of 0.2 and -0.2 keep the 0.3 boxes 0.1 apart, so they do not knock each
    // other off course.
    Body({-2.0f, 0.2f}, {10.0f, 0.0f});
    Body({2.0f, -0.2f}, {-10.0f, 0.0f});
    Steps(20);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed"}));
    EXPECT_FALSE(push->activeSelf());
    EXPECT_FALSE(root->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(SwitchesTest, ATimedButtonSpringsBackOnTimeAndOnlyThenCanBePressedAgain) {
    GameObject* root = Area({0.0f, 0.0f}, {0.5f, 0.5f}, 0.0f, "Timed");
    GameObject* push = runtime->CreateObject("Push");
    push->transform().SetParent(&root->transform(), false);
    GameObject* arrow = runtime->CreateObject("Arrow");
    arrow->transform().SetParent(&root->transform(), false);
    auto* button = root->AddComponent<TimedButton>();
    button->timeToUnpress = 1.0f;
    button->unpressAnimationTime = 0.4f;
    button->pushTransform = push->ref();
    button->pressedOffset = {0.0f, -0.1f};
    button->arrowTransform = arrow->ref();
    button->arrowRotationMinMax = {90.0f, -90.0f};
    Listen(button->OnPressed, "on");
    Listen(button->OnUnpressed, "off");
    Steps(1);
    EXPECT_FLOAT_EQ(arrow->transform().localRotation(), 90.0f);
    button->PressButton();
    // The offset is applied inside PressButton itself, before any step has run.
    EXPECT_NEAR(push->transform().localPosition().y, -0.1f, 1e-6f);
    Steps(25);  // half the pressed time
    // The arrow turns 180 degrees in the 50 steps of the pressed time, about 3.6 a step, so the
    // tolerance allows roughly two steps.
    EXPECT_NEAR(arrow->transform().localRotation(), 0.0f, 8.0f);
    // This press must not restart the countdown either: a restart at step 25 would move the
    // release to about step 75, and "off" is expected by step 52.
    button->PressButton();
    EXPECT_EQ(heard, (std::vector<std::string>{"on"})) << "pressed again while in: nothing";
    // 25 + 24 = 49 steps are 0.98 s, just short of timeToUnpress. The next 3 bring it to 1.04 s,
    // just past it.
    Steps(24);
    EXPECT_EQ(heard, (std::vector<std::string>{"on"}));
    Steps(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "off"})) << "after timeToUnpress";
    EXPECT_TRUE(button->isPressed) << "still swinging back";
    // The way back takes 0.4 s, or 20 steps. OnUnpressed came at its start, while isPressed stays
    // true until its end and blocks a new press until then.
    Steps(21);
    EXPECT_FALSE(button->isPressed);
    EXPECT_FLOAT_EQ(arrow->transform().localRotation(), 90.0f);
    EXPECT_NEAR(push->transform().localPosition().y, 0.0f, 1e-6f);
    button->PressButton();
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "off", "on"}));
}

TEST_F(SwitchesTest, AOneTimeBulletTriggerHandsOverTheFirstBulletOnlyAndIgnoresOtherBodies) {
    for (bool oneTime : {true, false}) {
        SCOPED_TRACE(oneTime);
        GameObject* root = Area({0.0f, 0.0f}, {1.0f, 3.0f}, 0.0f, "Trigger");
        auto* trigger = root->AddComponent<BulletTrigger>();
        trigger->oneTimeUse = oneTime;
        std::vector<GameObject*> bullets;
        // The listener fills a vector that lives for one round only, so the trigger has to be gone
        // before the next round begins.
        trigger->triggerAction.AddListener([&](const EventArg& a) { bullets.push_back(a.object.get()); });
        Steps(1);
        // The trigger reaches from y = -1.5 to 1.5, so this body enters it too. Only the check for
        // a bullet keeps it out of the list.
        Body({-2.0f, -1.0f}, {10.0f, 0.0f});
        GameObject* first = Bullet({-2.0f, 0.0f}, {1.0f, 0.0f});
        Steps(12);
        GameObject* second = Bullet({-2.0f, 1.0f}, {1.0f, 0.0f});
        Steps(12);
        const std::vector<GameObject*> expected =
            oneTime ? std::vector<GameObject*>{first} : std::vector<GameObject*>{first, second};
        EXPECT_EQ(bullets, expected);
        EXPECT_FALSE(root->isDestroyed()) << "the object stays";
        // Left in place, this trigger would overlap the one of the next round and catch its
        // bullets as well.
        runtime->Destroy(root);
        Steps(1);
    }
}

TEST_F(SwitchesTest, ABlockadeOpensForABulletNotForAnotherBodyAndMayCloseAgain) {
    GameObject* root = Wall({0.0f, 0.0f}, {0.4f, 2.0f}, 0.0f, "Blockade");
    GameObject* picture = runtime->CreateObject("Picture");
    picture->transform().SetParent(&root->transform(), false);
    // A height other than zero tells a restored position from one that was merely reset: the last
    // check expects exactly 0.1 again.
    picture->transform().SetLocalPosition({0.0f, 0.1f});
    auto* blockade = root->AddComponent<RemovableBlockade>();
    blockade->visualBlockadeTransform = picture->ref();
    blockade->canAppearAgain = true;
    blockade->timeToAppearAgain = 1.0f;
    blockade->Awake();  // takes the picture's place, as when built from a template
    Steps(1);
    GameObject* grenade = Body({-2.0f, 0.0f}, {10.0f, 0.0f}, "Grenade");
    grenade->layer = kGrenade;
    // The grenade needs about 0.17 s to cover the 1.65 units to the blockade, so 0.3 s is enough
    // for it to touch.
    Steps(15);
    EXPECT_TRUE(blockade->collider->enabled()) << "a grenade does not open it";
    Bullet({2.0f, 0.0f}, {-1.0f, 0.0f});
    Steps(10);
    EXPECT_FALSE(blockade->collider->enabled());
    EXPECT_EQ(picture->transform().localPosition(), (Vector2{0.0f, -0.75f}));
    // The blockade opened somewhere in the 10 steps before. After 35 more it has been open for at
    // most 0.9 s, and after another 20 for at least 1.1 s, so the two checks enclose the one
    // second.
    Steps(35);
    EXPECT_FALSE(blockade->collider->enabled());
    Steps(20);
    EXPECT_TRUE(blockade->collider->enabled()) << "closed again after a second";
    EXPECT_EQ(picture->transform().localPosition(), (Vector2{0.0f, 0.1f}));
}

TEST_F(SwitchesTest, AppearingAndVanishingBlocksSwitchTheirLookAndTheirPhysics) {
    GameObject* spawning = Wall({-2.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, "Spawning");
    spawning->AddComponent<SpriteRenderer>()->sprite = "block_outline";
    auto* body = spawning->AddComponent<Rigidbody2D>();
    auto* appear = spawning->AddComponent<SpawningBlockBehaviour>();
    appear->SpawnedBlock = "block_solid";
    GameObject* despawning = Wall({2.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, "Despawning");
    despawning->AddComponent<SpriteRenderer>()->sprite = "block_solid";
    // This block has no Rigidbody2D, unlike the spawning one. That difference decides whether the
    // collider or the body's simulation is switched.
    auto* vanish = despawning->AddComponent<DespawningBlockBehaviour>();
    vanish->outlineSprite = "block_outline";
    // The fall is what proves that the body is simulated. Before the spawn the block must hang
    // still under this gravity; afterwards 0.2 s gives a drop of about 10 * 0.2 * 0.2 / 2 = 0.2,
    // beyond the 0.1 asked for.
    PhysicsWorld::Of(*runtime).SetGravity({0.0f, -10.0f});
    Steps(10);
    EXPECT_FALSE(body->simulated()) << "an outline until spawned";
    EXPECT_FLOAT_EQ(spawning->transform().position().y, 0.0f);
    appear->spawnBlock();
    vanish->DespawnObject();
    Steps(10);
    EXPECT_EQ(spawning->GetComponent<SpriteRenderer>()->sprite, "block_solid");
    EXPECT_LT(spawning->transform().position().y, -0.1f) << "a dynamic block falls once spawned";
    EXPECT_EQ(despawning->GetComponent<SpriteRenderer>()->sprite, "block_outline");
    EXPECT_FALSE(despawning->GetComponent<BoxCollider2D>()->enabled()) << "a static block loses its collider";
}

// Builds a pillar 1 high with a tiled sprite, whose size is the height being measured, and samples
// that height once a second.
struct PillarTest : SwitchesTest {
    PillarBehaviour* Pillar() {
        GameObject* root = Wall({0.0f, 0.0f}, {0.5f, 1.0f}, 0.0f, "Pillar");
        auto* sprite = root->AddComponent<SpriteRenderer>();
        sprite->drawMode = SpriteDrawMode::Tiled;
        sprite->size = {0.5f, 1.0f};
        return root->AddComponent<PillarBehaviour>();
    }
    float Height(PillarBehaviour* p) { return p->PillarSR->size.y; }
    // The height half way through each second for `seconds`, to the nearest half.
    std::vector<float> Heights(PillarBehaviour* p, int seconds) {
        std::vector<float> out;
        // Half a second of offset puts each sample in the middle of a second, away from the whole
        // seconds at which a pillar starts or stops moving.
        Steps(25);
        for (int s = 0; s < seconds; ++s) {
            // Rounding to halves absorbs a frame of error: 1.48 doubles to 2.96, rounds to 3 and
            // gives 1.5.
            out.push_back(std::round(Height(p) * 2.0f) / 2.0f);
            Steps(50);
        }
        return out;
    }
};

TEST_F(PillarTest, AFreePillarWaitsThreeSecondsRisesOverOneToTwiceItsHeightAndCycles) {
    PillarBehaviour* p = Pillar();
    Steps(1);
    // Samples fall at 0.5 s, 1.5 s and so on. The rise from 3 s to 4 s is caught at 3.5 s as 1.5,
    // the fall from 7 s to 8 s at 7.5 s, and the next rise at 11.5 s.
    EXPECT_EQ(Heights(p, 12), (std::vector<float>{1, 1, 1, 1.5f, 2, 2, 2, 1.5f, 1, 1, 1, 1.5f}))
        << "each state is held for three seconds, each move takes one";
}

TEST_F(PillarTest, AOneTimeSwitchPillarWaitsForItsSwitchAndMovesOnlyOnce) {
    PillarBehaviour* p = Pillar();
    p->enableOnStart = true;
    p->buttonAction = true;
    p->oneTimeUse = true;
    // With a rest of only one second, a pillar that went on cycling would rise again well within
    // the eight samples taken after the switch.
    p->inActiveTime = 1.0f;
    Steps(1);
    EXPECT_EQ(Heights(p, 5), (std::vector<float>{2, 2, 2, 2, 2})) << "up until the switch";
    p->ActivatePillar();
    // The second call comes before any step and must not start another move or turn the first one
    // round.
    p->ActivatePillar();
    EXPECT_EQ(Heights(p, 8), (std::vector<float>{1.5f, 1, 1, 1, 1, 1, 1, 1})) << "down, and down it stays";
    auto* box = p->gameObject().GetComponent<BoxCollider2D>();
    EXPECT_FLOAT_EQ(box->size().y, 1.0f) << "the collider follows the picture";
}

}  // namespace
