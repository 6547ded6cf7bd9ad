/*
 * Runs bullets, plain bodies and blasts into walls, boxes and explosive crates, and checks what
 * breaks, how often and with which sounds. Builders assemble each prop from bare components, a
 * physics run or a direct call delivers the hit, and the outcome is read from health, references,
 * sound counts and two event counters. Those counters are raised by global listeners that SetUp
 * adds and TearDown removes. Sound counts add up over a whole test, so the box test, which loops
 * over cases, expects the total.
 */
#include <gtest/gtest.h>

#include "core/GameActions.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "props/DestructibleBox.h"
#include "props/DestructibleWall.h"
#include "props/ExplosionBox.h"
#include "tests/props/BreakablesTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct DestructiblesTest : BreakablesFixture {
    void SetUp() override {
        BreakablesFixture::SetUp();
        // The listener captures this fixture, so its id is kept for removing it before the fixture
        // goes away.
        boxListener = GameActions::OnBoxDestroyed.Add([this] { ++boxesDestroyed; });
        crateListener = GameActions::OnBoxExplode.Add([this] { ++cratesExploded; });
    }
    void TearDown() override {
        GameActions::OnBoxDestroyed.Remove(boxListener);
        GameActions::OnBoxExplode.Remove(crateListener);
        BreakablesFixture::TearDown();
    }
    DestructibleWall* Wall(Vector2 at, int health) {
        GameObject* w = runtime->CreateObject("DestructibleWall");
        w->transform().SetPosition(at);
        w->AddComponent<BoxCollider2D>()->SetSize({0.6f, 3.0f});
        GameObject* number = runtime->CreateObject("Number", &w->transform());
        number->AddComponent<TextMesh>();
        auto* wall = w->AddComponent<DestructibleWall>();
        wall->wallHealth = health;
        // The health was changed after the component was added, so the number on the wall has to
        // be refreshed by hand.
        wall->SetBoxHealthSprite();
        return wall;
    }
    static std::string Shown(DestructibleWall* wall) {
        // The substitute text turns a missing number into a readable mismatch instead of a null
        // access.
        return wall->text.get() ? wall->text->text : "(no text)";
    }
    DestructibleBox* Box(Vector2 at) {
        GameObject* b = runtime->CreateObject("Box");
        b->transform().SetPosition(at);
        b->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        // Static, so the box does not move and the hitter's own speed is the whole closing speed.
        b->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        return b->AddComponent<DestructibleBox>();
    }
    // A crate whose Explodable sets it off, as the shipped template wires it.
    ExplosionBox* Crate(Vector2 at, bool touchy = true) {
        GameObject* c = runtime->CreateObject("Crate");
        c->transform().SetPosition(at);
        c->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        c->AddComponent<Rigidbody2D>();
        auto* crate = c->AddComponent<ExplosionBox>();
        // Governs contacts only. A crate with this off can still be set off through its
        // Explodable, which is how the chain test uses it.
        crate->canExplodeByCollsion = touchy;
        crate->explosionPower = 50.0f;
        WireExplodable(c, "ExplosionBox", "Explode");
        return crate;
    }
    int boxListener = 0, crateListener = 0;
    int boxesDestroyed = 0, cratesExploded = 0;
};

TEST_F(DestructiblesTest, AWallCountsDownItsBulletHitsAndBreaksOnTheLast) {
    DestructibleWall* wall = Wall({2.0f, 0.0f}, 3);
    EXPECT_EQ(Shown(wall), "3");
    EXPECT_EQ(wall->text->sortingOrder, DestructibleWall::kTextSortingOrder);
    // With three points the first two hits leave 2 and 1; the third is fired after the loop,
    // because it removes the wall.
    const char* shownAfter[] = {"2", "1"};
    for (const char* shown : shownAfter) {
        GameObject* bullet = Bullet({0.0f, 0.0f}, {1.0f, 0.0f});
        Steps(10);
        EXPECT_EQ(Shown(wall), shown);
        EXPECT_FALSE(wall->gameObject().isDestroyed());
        // Takes the spent bullet out and gives the removal a step, so each shot counts as one hit.
        runtime->Destroy(bullet);
        Steps(1);
    }
    Bullet({0.0f, 0.0f}, {1.0f, 0.0f});
    Steps(10);
    EXPECT_EQ(runtime->FindObjectOfType<DestructibleWall>(), nullptr);
    // The last hit plays the ordinary hit sound as well as the breaking one, hence three and one.
    EXPECT_EQ(Played("snd_hit_metal_box"), 3);
    EXPECT_EQ(Played("snd_hit_metal_box_destroy"), 1);
}

TEST_F(DestructiblesTest, OnlyBulletsWearAWallDown) {
    DestructibleWall* wall = Wall({2.0f, 0.0f}, 3);
    // Both bodies cover 0.4 a step and start 1.5 from the wall's face at x 1.7, so they reach it
    // in the fourth step and the unchanged health is not due to a miss.
    Body({0.0f, 0.0f}, {20.0f, 0.0f}, kGrenade);
    Body({0.0f, 1.0f}, {20.0f, 0.0f});
    Steps(10);
    EXPECT_EQ(wall->wallHealth, 3);
    EXPECT_EQ(Played("snd_hit_metal_box"), 0);
}

TEST_F(DestructiblesTest, TwoHitsInOneStepOnTheLastPointBreakTheWallOnce) {
    DestructibleWall* wall = Wall({0.0f, 0.0f}, 1);
    // Called twice with no step between, as when two contacts land in the same physics step. The
    // second call finds no points left and must neither break the wall again nor take the health
    // below zero.
    wall->OnWallHit();
    wall->OnWallHit();
    EXPECT_EQ(Played("snd_hit_metal_box_destroy"), 1);
    EXPECT_EQ(wall->wallHealth, 0);
}

TEST_F(DestructiblesTest, AWoodenBoxBreaksUnderAnyBulletOrAHardEnoughKnock) {
    struct Case {
        const char* what;
        int layer;
        float speed;
        bool breaks;
    };
    // The two plain bodies bracket the knock threshold between 9.8 and 10.5, while a bullet needs
    // no speed to speak of.
    const Case cases[] = {
        {"slow bullet", kBullet, 1.0f, true},
        {"body just below the threshold", 0, 9.8f, false},
        {"body at the threshold", 0, 10.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener lives across the cases, so its count starts again for each one.
        boxesDestroyed = 0;
        Ref<GameObject> box = Box({1.0f, 0.0f})->gameObject().ref();
        // The hitter's edge is at 0.55 and the box's at 0.6. Even the slowest case, at 0.02 a
        // step, closes that gap of 0.05 in three of the ten steps.
        GameObject* hitter = Body({0.45f, 0.0f}, {c.speed, 0.0f}, c.layer, {0.2f, 0.2f});
        Steps(10);
        EXPECT_EQ(!box, c.breaks);
        EXPECT_EQ(boxesDestroyed, c.breaks ? 1 : 0);
        if (box) runtime->Destroy(box.get());
        runtime->Destroy(hitter);
        Steps(1);
    }
    // The total for the two cases that break the box, since sounds are not reset in the loop.
    EXPECT_EQ(Played("snd_wood_chest_destroy"), 2);
}

TEST_F(DestructiblesTest, AChainOfCratesGoesOffOnceEachAndReachesWhatIsNearTheLast) {
    // Three crates in a row, each within the next one's radius, and the first two also in each
    // other's: the blast of the second reaches the first again.
    Crate({0.0f, 0.0f});
    // This crate and the next ignore contacts, so only a neighbour's blast can set them off.
    Crate({1.5f, 0.0f}, false);
    Crate({3.0f, 0.0f}, false);
    // Stands 1.5 from the last crate but 3 from the second, so its death shows that the chain ran
    // to the end. The other enemy is 4 from the nearest crate and must live.
    EnemyController* enemy =
        Templates::Instantiate("Prefabs/Enemies/Enemy", {4.5f, -0.8f}, 0.0f)->GetComponent<EnemyController>();
    EnemyController* farEnemy = Templates::Instantiate("Prefabs/Enemies/Enemy", {-4.0f, -0.8f}, 0.0f)
                                    ->GetComponent<EnemyController>();
    Steps(1);
    Bullet({0.0f, -3.0f}, {0.0f, 1.0f});
    Steps(10);
    // Exactly three: a crate reached again by its neighbour's blast must not count a second time.
    EXPECT_EQ(cratesExploded, 3);
    EXPECT_EQ(Played("snd_tnt_explode"), 3);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_FALSE(farEnemy->IsDead());
    EXPECT_EQ(runtime->FindObjectsOfType<ExplosionBox>().size(), 0u);
}

TEST_F(DestructiblesTest, WhatSetsOffATouchyCrateAndWhatDoesNot) {
    struct Case {
        const char* what;
        int layer;
        float speed;
        bool touchy;
        bool explodes;
    };
    // Plain bodies bracket the contact threshold between 2.5 and 4. The grenade is far above it
    // and still has no effect, so its layer decides and not its speed.
    const Case cases[] = {
        {"bullet", kBullet, 1.0f, true, true},
        {"bullet on a crate that ignores contacts", kBullet, 25.0f, false, false},
        {"body below the threshold", 0, 2.5f, true, false},
        {"body above the threshold", 0, 4.0f, true, true},
        {"fast grenade", kGrenade, 15.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cratesExploded = 0;
        ExplosionBox* crate = Crate({1.0f, 0.0f}, c.touchy);
        // Pinned in place, so the impact speed is the hitter's own. The crate found this body by
        // itself, as Crate does not assign it.
        crate->physicalBody->SetBodyType(RigidbodyType2D::Static);
        Ref<GameObject> alive = crate->gameObject().ref();
        GameObject* hitter = Body({0.45f, 0.0f}, {c.speed, 0.0f}, c.layer, {0.2f, 0.2f});
        Steps(15);
        EXPECT_EQ(!alive, c.explodes);
        EXPECT_EQ(cratesExploded, c.explodes ? 1 : 0);
        if (alive) runtime->Destroy(alive.get());
        runtime->Destroy(hitter);
        Steps(1);
    }
}

TEST_F(DestructiblesTest, ACrateBlastPushesBodiesAwayButNotBullets) {
    ExplosionBox* crate = Crate({0.0f, 0.0f});
    crate->explosionPower = 100.0f;
    // The loose body and the bullet sit one unit from the crate on opposite sides, so distance
    // cannot explain why only one of them moves.
    GameObject* loose = Body({1.0f, 0.0f}, {});
    GameObject* bullet = Body({-1.0f, 0.0f}, {}, kBullet);
    Steps(1);
    crate->Explode();
    Steps(1);
    EXPECT_GT(loose->GetComponent<Rigidbody2D>()->velocity().x, 1.0f);
    // Exactly zero, so the bullet is left out of the blast altogether and not merely pushed less.
    EXPECT_EQ(bullet->GetComponent<Rigidbody2D>()->velocity(), (Vector2{}));
}

TEST_F(DestructiblesTest, BoxesFitTheirColliderToThePictureLessTheEdge) {
    DestructibleBox* box = Box({0.0f, 0.0f});
    auto* sprite = box->gameObject().AddComponent<SpriteRenderer>();
    sprite->sprite = "crate";
    box->colliderEdge = {0.1f, 0.2f};
    ASSERT_TRUE(box->AdjustColliderSizeToSpriteSize());
    // The picture is 1.28 on each side and the edge comes off once per axis, not once per side:
    // 1.28 - 0.1 = 1.18 wide and 1.28 - 0.2 = 1.08 high. The builder's 0.8 is replaced.
    EXPECT_NEAR(box->gameObject().GetComponent<BoxCollider2D>()->size().x, 1.28f - 0.1f, 1e-3f);
    EXPECT_NEAR(box->gameObject().GetComponent<BoxCollider2D>()->size().y, 1.28f - 0.2f, 1e-3f);
}

}  // namespace
