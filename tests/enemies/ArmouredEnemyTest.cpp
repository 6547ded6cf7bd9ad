// The armoured enemy as shipped: bullets bounce off its pieces and knock them off, a blast strips
// it, and only a bare spot lets a bullet through to kill it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Explosion.h"
#include "core/GameActions.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyProtection.h"
#include "enemies/EnemyProtectionManager.h"
#include "enemies/KevlarEnemyExplosionController.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// Shot heights are measured up from here: a shot at 1.55 flies at y = -1.0 + 1.55 = 0.55.
constexpr Vector2 kFeet{0.0f, -1.0f};

// Keeps two records, armour hits by part and enemy deaths by cause, so a test can tell a bullet
// stopped by the armour from one that reached the figure.
struct ArmouredEnemyTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        auto clips = GameplayClips();
        // Added to the base clips so that plays of the armour's hit sound can be counted.
        clips.push_back({EnemyProtectionManager::kHitSound, 0.1f});
        WriteClips(clips);
        listener = EnemyProtectionManager::OnEnemyProtectionDestroyed.Add(
            [this](ProtectionType t) { hits.push_back(t); });
        causeListener = GameActions::OnEnemyDeathWithCause.Add(
            [this](EnemyController*, DeathCause c) { causes.push_back(c); });
    }
    void TearDown() override {
        // Both channels outlive the fixture while their listeners point into it, so they are
        // removed through the handles kept from set-up.
        EnemyProtectionManager::OnEnemyProtectionDestroyed.Remove(listener);
        GameActions::OnEnemyDeathWithCause.Remove(causeListener);
        GameplayFixture::TearDown();
    }
    // The shipped template; `overrides` patches the manager before it reads its switches.
    EnemyController* Armoured(const std::string& managerFields = "") {
        std::string path = "Prefabs/Enemies/EnemyArmoured";
        // The argument is pasted into the JSON as it stands, so it must be a complete object with
        // its own braces. With no argument the shipped template is used directly.
        if (!managerFields.empty()) {
            WriteResource(
                "Test/Armoured.json",
                R"({"template": "Prefabs/Enemies/EnemyArmoured", "overrides": {"EnemyProtectionManager": )" +
                    managerFields + "}}");
            path = "Test/Armoured";
        }
        GameObject* e = Templates::Instantiate(path, kFeet, 0.0f);
        EXPECT_NE(e, nullptr);
        // The expectation above does not end the function, so a missing template still has to be
        // handled here.
        return e ? e->GetComponent<EnemyController>() : nullptr;
    }
    static EnemyProtectionManager* Armour(EnemyController* e) {
        return e->gameObject().GetComponent<EnemyProtectionManager>();
    }
    // Which kinds of piece are still on, as "HBL" letters (head, body, legs), one per piece.
    static std::string PiecesOn(EnemyController* e) {
        // The enum value picks the letter, so this relies on Head, Body and Legs being 0, 1 and 2.
        // A piece is off if its entry is null, disabled or destroyed.
        std::string on;
        for (auto& p : Armour(e)->enemyProtections)
            if (p && p->IsEnable() && !p->Destroyed()) on += "HBL"[static_cast<int>(p->GetProtectionType())];
        // Sorts by place in HBL, since alphabetical order would put B before H. A full suit
        // therefore reads HBLLLL whatever order the manager lists its pieces in.
        std::sort(on.begin(), on.end(),
                  [](char a, char b) { return std::string("HBL").find(a) < std::string("HBL").find(b); });
        return on;
    }
    // A bullet from the left at `height` above the feet; returns it after it has had time to arrive.
    GameObject* ShootAt(float height) {
        GameObject* b = Bullet({-4.0f, kFeet.y + height}, {1.0f, 0.0f});
        // Must be long enough for 4 units of flight and the rebound, because callers read the
        // result at once.
        Steps(25);
        return b;
    }
    int listener = 0, causeListener = 0;
    std::vector<ProtectionType> hits;
    std::vector<DeathCause> causes;
};

TEST_F(ArmouredEnemyTest, ABulletKnocksOffOnlyThePiecesOfThePartItStrikesAndBouncesBack) {
    // Helmet and breastplate are single pieces, so those hits leave five letters. A hit on either
    // leg height takes all four leg pieces, turning HBLLLL into HB.
    struct Case {
        const char* what;
        float height;
        ProtectionType hit;
        const char* left;  // pieces still on
    } cases[] = {
        {"helmet", 1.55f, ProtectionType::Head, "BLLLL"},
        {"breastplate", 1.0f, ProtectionType::Body, "HLLLL"},
        {"thigh plates", 0.62f, ProtectionType::Legs, "HB"},
        {"greaves", 0.25f, ProtectionType::Legs, "HB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hits are judged per case and start empty; sounds and deaths are left to add up and are
        // checked after the loop.
        hits.clear();
        EnemyController* e = Armoured();
        ASSERT_EQ(PiecesOn(e), "HBLLLL");
        Steps(1);
        GameObject* bullet = ShootAt(c.height);
        // One strike is reported once, even when four leg pieces come off together.
        EXPECT_EQ(hits, (std::vector<ProtectionType>{c.hit}));
        EXPECT_EQ(PiecesOn(e), c.left);
        EXPECT_FALSE(e->IsDead()) << "the armour took the bullet";
        // The shot set out towards positive x, so a negative speed means it turned back.
        EXPECT_LT(bullet->GetComponent<Rigidbody2D>()->velocity().x, 0.0f) << "it bounced off";
        runtime->Destroy(bullet);
        runtime->Destroy(&e->gameObject());
        Steps(1);
    }
    // One play for each of the four strikes, not one for each piece lost.
    EXPECT_EQ(Played(EnemyProtectionManager::kHitSound), 4);
    EXPECT_TRUE(causes.empty());
}

TEST_F(ArmouredEnemyTest, OnceAPartIsBareTheNextBulletThereKills) {
    EnemyController* e = Armoured();
    Steps(1);
    // The first bullet is removed, so only the second can be what kills.
    runtime->Destroy(ShootAt(1.55f));
    ASSERT_FALSE(e->IsDead());
    ShootAt(1.55f);
    EXPECT_TRUE(e->IsDead());
    EXPECT_EQ(causes, (std::vector<DeathCause>{DeathCause::Bullet}));
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0);
}

TEST_F(ArmouredEnemyTest, WithDestroyAllAfterHitOneBulletStripsEveryPieceAndBaresTheBody) {
    EnemyController* e = Armoured(
        R"({"destroyAllAfterHit": true, "enemyBodySprites": [{"path": "Torso", "component": "SpriteRenderer"}]})");
    auto* torso = e->gameObject().transform().Find("Torso")->gameObject().GetComponent<SpriteRenderer>();
    Steps(1);
    EXPECT_FALSE(torso->enabled()) << "the body under the armour is not drawn while armoured";
    // Aimed at the greaves, so the loss of helmet and breastplate comes from the switch and not
    // from where the bullet struck.
    runtime->Destroy(ShootAt(0.25f));
    EXPECT_EQ(PiecesOn(e), "");
    EXPECT_TRUE(torso->enabled());
    EXPECT_FALSE(e->IsDead());
}

TEST_F(ArmouredEnemyTest, TheFirstBlastStripsTheArmourAndTheSecondKills) {
    EnemyController* e = Armoured();
    Explosion::Settings blast;
    // This comes to (1, 0), a unit to the side of the figure and a unit above its feet, so radius
    // 2 takes in the whole suit.
    blast.centre = kFeet + Vector2{1.0f, 1.0f};
    blast.radius = 2.0f;
    // Without power nothing is pushed, and what changes is due to the explosion reactions alone.
    blast.power = 0.0f;
    Steps(1);
    Explosion::Blast(blast);
    // Checked with no step in between: the pieces must be off as soon as the blast returns.
    EXPECT_EQ(PiecesOn(e), "");
    EXPECT_FALSE(e->IsDead()) << "one blast reaches every piece and the figure, yet only strips it";
    EXPECT_TRUE(hits.empty()) << "a blast is not an armour hit";
    Steps(2);
    Explosion::Blast(blast);
    EXPECT_TRUE(e->IsDead());
    // A bare blast with no grenade in the scene is still recorded under this cause.
    EXPECT_EQ(causes, (std::vector<DeathCause>{DeathCause::Grenade}));
    // Calls the reaction directly, so the dead figure gets it whether or not a blast would still
    // find it.
    e->gameObject().GetComponent<KevlarEnemyExplosionController>()->OnExplosion();
    EXPECT_EQ(causes.size(), 1u) << "a blast on the dead figure reports nothing";
}

TEST_F(ArmouredEnemyTest, PartsALevelSwitchesOffAreOffFromTheStart) {
    EnemyController* e = Armoured(R"({"EnableHeadProtection": false, "EnableLegsProtection": false})");
    // Read before the first step, so the switches must already have taken effect when the template
    // is created.
    EXPECT_EQ(PiecesOn(e), "B");
    Steps(1);
    // The same height struck the helmet in the earlier tests; here nothing stops the bullet.
    ShootAt(1.55f);
    EXPECT_TRUE(e->IsDead()) << "a bare head is a plain target";
    EXPECT_TRUE(hits.empty());
}

TEST_F(ArmouredEnemyTest, AKnockedOffPieceLeavesADebrisEffectWhereItWas) {
    EnemyController* e = Armoured();
    Steps(1);
    auto count = [&](const std::string& name) {
        int n = 0;
        // A destroyed object can still be in the list, so it is left out of the count.
        for (auto& o : runtime->Objects())
            if (o->name == name && !o->isDestroyed()) ++n;
        return n;
    };
    // The effect is counted only after all of the shot's 25 steps, so it has to last through those
    // that follow the hit.
    runtime->Destroy(ShootAt(1.0f));
    EXPECT_EQ(count("ArmourBreakChest"), 1);
    // The helmet stays on after a chest hit, so it must leave no debris.
    EXPECT_EQ(count("ArmourBreakHelmet"), 0);
    (void)e;
}

}  // namespace
