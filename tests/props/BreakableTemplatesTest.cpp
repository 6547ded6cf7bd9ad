// The shipped breakable, hazard and coin templates, placed as a level places them: they load
// cleanly, and the wiring a designer relies on works with the game's own bullet.
#include <gtest/gtest.h>

#include "core/GameActions.h"
#include "hud/CoinsCounter.h"
#include "platform/core/Log.h"
#include "platform/data/Templates.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "props/DestructibleWall.h"
#include "props/ExplosionBox.h"
#include "tests/props/BreakablesTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// Both helpers go through the shipped prefab files, so the numbers expected in these tests depend
// on values stored in the templates as well as on the code.
struct BreakableTemplatesTest : BreakablesFixture {
    GameObject* Place(const std::string& name, Vector2 at) {
        GameObject* o = Templates::Instantiate("Prefabs/Props/" + name, at, 0.0f);
        // Records the name of a template that failed to load without stopping the test; the null
        // pointer still goes back to the caller.
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    GameObject* Shot(Vector2 at, Vector2 direction) {
        GameObject* b = Templates::Instantiate("Prefabs/Bullets/Bullet", at, 0.0f);
        b->GetComponent<BulletBehaviour>()->ShootBullet(direction);
        return b;
    }
};

TEST_F(BreakableTemplatesTest, EveryTemplateLoadsWithoutAComplaint) {
    for (const char* name :
         {"TNTCrate", "TNTExplosion", "WoodenBox", "WoodDebris", "MetalDebris", "DestructibleWall", "Balloon",
          "BalloonPop", "BalloonCrate", "DeadlySaw", "BulletproofGlass", "CannonBall", "Coin", "CoinSparkle",
          "CoinTrail", "CoinsRow", "AppearingBlock", "ParticleTester"}) {
        // Nothing is removed between rounds, so each template loads at the origin among whatever
        // the earlier ones left there.
        SCOPED_TRACE(name);
        // A fresh capture for each template, opened before Place so that it covers loading as well
        // as the two steps that follow.
        LogCapture log;
        Place(name, {0.0f, 0.0f});
        Steps(2);
        for (const LogLine& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }
}

TEST_F(BreakableTemplatesTest, PlacedCratesChainThroughTheirOwnWiring) {
    int exploded = 0;
    const int listener = GameActions::OnBoxExplode.Add([&] { ++exploded; });
    // The gaps are 1.8 and 4.2, so the counts below hold only while the template's blast reaches
    // across the first gap and not the second.
    Place("TNTCrate", {0.0f, 0.0f});
    Place("TNTCrate", {1.8f, 0.0f});
    Place("TNTCrate", {6.0f, 0.0f});  // out of reach
    Steps(1);
    // Comes from straight below the first crate, so the second can go off only through the blast.
    Shot({0.0f, -3.0f}, {0.0f, 1.0f});
    Steps(10);
    // The listener holds a reference to the local counter and must be gone before the test
    // returns.
    GameActions::OnBoxExplode.Remove(listener);
    EXPECT_EQ(exploded, 2);
    EXPECT_EQ(runtime->FindObjectsOfType<ExplosionBox>().size(), 1u);
}

TEST_F(BreakableTemplatesTest, APlacedWallShowsItsHitsAndTakesThemFromBullets) {
    GameObject* wall = Place("DestructibleWall", {2.0f, 0.0f});
    auto* behaviour = wall->GetComponent<DestructibleWall>();
    // Fatal on purpose, because the next line reads through this pointer.
    ASSERT_NE(behaviour->text.get(), nullptr);
    EXPECT_EQ(behaviour->text->text, "3");
    Shot({0.0f, 0.0f}, {1.0f, 0.0f});
    Steps(5);
    EXPECT_EQ(behaviour->text->text, "2");
}

TEST_F(BreakableTemplatesTest, ABalloonCrateClimbsOnItsStringAndFallsWhenTheBalloonPops) {
    // The fixture's world has no gravity, and without it the crate would not fall once released.
    PhysicsWorld::Of(*runtime).SetGravity({0.0f, -9.81f});
    GameObject* pair = Place("BalloonCrate", {0.0f, 0.0f});
    Transform* crate = pair->transform().Find("Crate");
    ASSERT_NE(crate, nullptr);
    Steps(50);
    EXPECT_GT(crate->position().y, 0.3f) << "the balloon lifts the crate";
    GameObject* balloon =
        pair->transform().Find("Balloon") ? &pair->transform().Find("Balloon")->gameObject() : nullptr;
    ASSERT_NE(balloon, nullptr);
    // Aimed at the height the balloon has reached by now, not at the one it was placed at.
    Shot({-3.0f, balloon->transform().position().y}, {1.0f, 0.0f});
    // Half a second covers the bullet's flight and the fall: at 9.81 a speed of 2 takes about 0.2
    // s of free fall.
    Steps(25);
    EXPECT_EQ(pair->transform().Find("Balloon"), nullptr);
    EXPECT_LT(crate->gameObject().GetComponent<Rigidbody2D>()->velocity().y, -2.0f) << "the crate drops";
}

TEST_F(BreakableTemplatesTest, APlacedCoinPaysItsValueToTheRoomCounterOnce) {
    GameObject* hud = runtime->CreateObject("HUD");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    GameObject* counterObject = Templates::Instantiate("Prefabs/UI/CoinsCounter", &hud->transform());
    // Hidden first, so the check after Place shows that the coins themselves bring the counter up.
    counterObject->SetActive(false);
    Place("CoinsRow", {0.0f, 0.0f});
    EXPECT_TRUE(counterObject->activeSelf());
    Shot({-3.0f, 0.0f}, {1.0f, 0.0f});
    Steps(15);
    // One bullet runs along the whole row. The total and the three sounds are checked together, as
    // a coin taken twice would raise both.
    EXPECT_EQ(counterObject->GetComponent<CoinsCounter>()->CoinsCount(), 15);
    EXPECT_EQ(Played("snd_coin"), 3);
}

}  // namespace
