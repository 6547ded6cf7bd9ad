// The shipped prop templates, placed as a level places them: they load cleanly, and the wiring a
// designer relies on works with the game's own bullet.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "props/LaserBehaviour.h"
#include "props/Lever.h"
#include "props/Portal.h"
#include "props/TrampolineBehaviour.h"
#include "tests/props/PropsTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// Sets up shipped templates as a level would, fires the game's own bullet at them, and reads the
// outcome from components after a fixed number of steps. Place and Shot both go through
// Templates::Instantiate, so a test sees the template's values and sets only what it changes
// itself. Place reports a null result under the template's name but still returns it. The world
// moves only inside Steps, so each test places its props, steps once or twice, and then shoots.
struct PropTemplatesTest : PropsFixture {
    GameObject* Place(const std::string& name, Vector2 at, float degrees = 0.0f) {
        GameObject* o = Templates::Instantiate("Prefabs/Props/" + name, at, degrees);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    GameObject* Shot(Vector2 at, Vector2 direction) {
        GameObject* b = Templates::Instantiate("Prefabs/Bullets/Bullet", at, 0.0f);
        b->GetComponent<BulletBehaviour>()->ShootBullet(direction);
        return b;
    }
};

TEST_F(PropTemplatesTest, EveryPropTemplateLoadsWithoutAComplaint) {
    for (const char* name :
         {"Trampoline", "TrampolineDebris", "TrampolineSimple", "PortalBlue", "PortalOrange", "GravityField",
          "Laser", "Lever", "Button", "BreakableButton", "TimedButton", "BulletTrigger", "Blockade",
          "SpawningBlock", "DespawningBlock", "Pillar"}) {
        SCOPED_TRACE(name);
        // A new capture for each name keeps one template's lines from being counted against the
        // next. The two steps come before the check, so complaints from the first updates count as
        // well as those from loading.
        LogCapture log;
        Place(name, {0.0f, 0.0f});
        Steps(2);
        for (const LogLine& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }
}

TEST_F(PropTemplatesTest, AResizedTrampolineBouncesABulletWithItsJump) {
    auto* t = Place("Trampoline", {0.0f, -3.0f})->GetComponent<TrampolineBehaviour>();
    t->SetSize(3.0f);
    // The leg sits at half the new width, 3.0 / 2 = 1.5 to the left. The bullet's x of 1.0
    // therefore lies inside the resized trampoline.
    EXPECT_FLOAT_EQ(t->leftLeg->transform().localPosition().x, -1.5f);
    Steps(1);
    GameObject* bullet = Shot({1.0f, 0.0f}, {0.0f, -1.0f});
    Steps(12);
    EXPECT_GT(bullet->GetComponent<Rigidbody2D>()->velocity().y, 0.0f);
    EXPECT_EQ(Played("snd_trampoline_jump"), 1);
}

TEST_F(PropTemplatesTest, TwoPlacedPortalsPairUpAndCarryAShotAcross) {
    Place("PortalBlue", {-3.0f, -4.0f});         // on the floor, facing up
    Place("PortalOrange", {4.0f, 2.0f}, 90.0f);  // on a right wall, facing left
    Steps(1);
    GameObject* bullet = Shot({-3.0f, 0.0f}, {0.0f, -1.0f});
    // At 25 units a second, 15 steps of 0.02 s cover about 7.5 units: 4 down to the blue portal
    // and the rest leftwards from the orange one at x = 4.
    Steps(15);
    const Vector2 v = bullet->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_LT(bullet->transform().position().x, 3.5f);
    EXPECT_NEAR(bullet->transform().position().y, 2.0f, 0.7f);
    EXPECT_NEAR(v.x, -25.0f, 0.01f);
}

TEST_F(PropTemplatesTest, AShotThroughALeverFlipsItAndTheLampShowsIt) {
    GameObject* lever = Place("Lever", {0.0f, 0.0f});
    Steps(1);
    Shot({-3.0f, 0.2f}, {1.0f, 0.0f});
    Steps(12);
    EXPECT_TRUE(lever->GetComponent<Lever>()->isPressed);
    EXPECT_EQ(lever->GetComponent<SpriteRenderer>()->sprite, "lever_base_on");
}

TEST_F(PropTemplatesTest, ALaserBeamEndsOnTheFloorAndBurnsAShotThatCrossesIt) {
    GameObject* laser = Place("Laser", {0.0f, 4.0f});
    // The floor is centred at y = -2.5 and is 1 high, so its top is at -2, which is 6 below the
    // laser at y = 4.
    Wall({0.0f, -2.5f}, {6.0f, 1.0f});
    Steps(2);
    auto* beam = laser->transform().Find("Beam")->gameObject().GetComponent<LaserBehaviour>();
    EXPECT_NEAR(beam->BeamDistance(), 6.0f, 1e-3f);
    // The bullet is expected to be destroyed during the steps. The Ref can still be tested
    // afterwards, where a raw pointer would dangle.
    const Ref<GameObject> bullet = Shot({-3.0f, 0.0f}, {1.0f, 0.0f})->ref();
    Steps(10);
    EXPECT_FALSE(bullet) << "the beam burns the shot";
    EXPECT_EQ(BulletBehaviour::BULLETS_EXISTS, 0);
    EXPECT_EQ(Played(LaserBehaviour::kContactSound), 1) << "the touch sounds";
}

}  // namespace
