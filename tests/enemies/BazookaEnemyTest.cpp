// The shipped bazooka enemy firing a rocket of the test's own: aim and facing for each side, the
// timer, the settings every rocket shares, and silence once it is dead; and with the shipped rocket,
// a gunner in its line of fire hit and costing a life.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameActions.h"
#include "core/SessionState.h"
#include "enemies/EnemyBazookaBehaviour.h"
#include "enemies/EnemyController.h"
#include "platform/render/ParticleSystem.h"
#include "player/CharacterController.h"
#include "player/RocketBehaviour.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct BazookaEnemyTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        auto clips = GameplayClips();
        clips.push_back({EnemyBazookaBehaviour::kReleaseSound, 0.1f});
        clips.push_back({"snd_bazooka_explode", 0.1f});
        WriteClips(clips);
        WriteResource("Test/Rocket.json", R"({"name": "TestRocket", "layer": "Rocket", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.2},
            {"type": "CircleCollider2D", "radius": 0.1},
            {"type": "RocketBehaviour"}]})");
    }
    // The rockets' shared settings outlive a level; leave them as a fresh session has them.
    void TearDown() override {
        GameplayFixture::TearDown();
        ResetSessionState();
    }
    // The shipped template with the test's rocket and `fields` on its bazooka.
    EnemyBazookaBehaviour* Bazooka(Vector2 feet, const std::string& fields,
                                   const std::string& rocket = "Test/Rocket") {
        const std::string path = "Test/Bazooka" + std::to_string(++variants);
        WriteResource(
            path + ".json",
            R"({"template": "Prefabs/Enemies/EnemyBazooka", "overrides": {"EnemyBazookaBehaviour": {"rocketTemplate": ")" +
                rocket + "\", " + fields + "}}}");
        GameObject* o = Templates::Instantiate(path, feet, 0.0f);
        EXPECT_NE(o, nullptr);
        return o ? o->GetComponent<EnemyBazookaBehaviour>() : nullptr;
    }
    std::vector<RocketBehaviour*> Rockets() { return runtime->FindObjectsOfType<RocketBehaviour>(); }
    int variants = 0;
};

TEST_F(BazookaEnemyTest, ItAimsAlongItsAngleAndFacesThatWay) {
    struct Case {
        int angle;
        bool mirrored;  // figures are drawn facing left
    } cases[] = {{45, true}, {90, true}, {135, false}, {180, false}, {270, false}, {300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EnemyBazookaBehaviour* b = Bazooka({0.0f, -6.0f}, R"("angle": )" + std::to_string(c.angle));
        const float rad = static_cast<float>(c.angle) * kDeg2Rad;
        const Vector2 expected{std::cos(rad), std::sin(rad)};
        EXPECT_NEAR(b->direction.x, expected.x, 1e-5f);
        EXPECT_NEAR(b->direction.y, expected.y, 1e-5f);
        EXPECT_EQ(b->transform().localScale().x < 0.0f, c.mirrored);
        // The muzzle lies along the aim from the tube's pivot.
        const Vector2 tube =
            b->shootingPoint->transform().position() - b->bazookaTransform->transform().position();
        EXPECT_NEAR(Vector2::Dot(tube.Normalized(), expected), 1.0f, 1e-3f);
        Steps(1);
        auto rockets = Rockets();
        ASSERT_EQ(rockets.size(), 1u) << "the first rocket leaves at the first frame";
        const Vector2 v = rockets[0]->gameObject().GetComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, expected.x * 6.0f, 1e-3f);
        EXPECT_NEAR(v.y, expected.y * 6.0f, 1e-3f);
        runtime->Destroy(&b->gameObject());
        for (auto* r : rockets) runtime->Destroy(&r->gameObject());
        Steps(1);
    }
}

TEST_F(BazookaEnemyTest, ItFiresOnItsTimerUntilItDies) {
    EnemyBazookaBehaviour* b = Bazooka({0.0f, -6.0f}, R"("angle": 90, "shotDelay": 1.5)");
    int fired = 0;
    std::vector<int> perSecond;
    for (int frame = 1; frame <= 250; ++frame) {  // 5 s
        Steps(1);
        if (frame == 175) b->enemyController->OnExplosion();  // dies at 3.5 s
        if (frame % 50 == 0) perSecond.push_back(Played(EnemyBazookaBehaviour::kReleaseSound));
        fired = Played(EnemyBazookaBehaviour::kReleaseSound);
    }
    // At 0, 1.5 and 3 s; none at 4.5 s.
    EXPECT_EQ(perSecond, (std::vector<int>{1, 2, 2, 3, 3}));
    EXPECT_EQ(fired, 3);
    b->enemyController->OnRessurected();
    Steps(200);
    EXPECT_EQ(Played(EnemyBazookaBehaviour::kReleaseSound), 3)
        << "a raised bazooka enemy does not fire again";
}

TEST_F(BazookaEnemyTest, TheLastBazookaMadeSetsEveryRocketsSettings) {
    Bazooka({-3.0f, -6.0f}, R"("rocketSpeed": 4, "explosionRadius": 1, "CollisionsLimit": 2)");
    Bazooka({3.0f, -6.0f},
            R"("rocketSpeed": 9, "explosionPower": 120, "explosionRadius": 2.5, "CollisionsLimit": 5)");
    EXPECT_FLOAT_EQ(RocketBehaviour::rocketSpeed, 9.0f);
    EXPECT_FLOAT_EQ(RocketBehaviour::explosionPower, 120.0f);
    EXPECT_FLOAT_EQ(RocketBehaviour::explosionRadius, 2.5f);
    EXPECT_EQ(RocketBehaviour::rocketCollisionsLimit, 5);
    Steps(1);
    for (auto* r : Rockets())
        EXPECT_NEAR(r->gameObject().GetComponent<Rigidbody2D>()->velocity().Magnitude(), 9.0f, 1e-3f);
}

TEST_F(BazookaEnemyTest, WithoutARocketTemplateItFiresNothingAndStillDiesNormally) {
    EnemyBazookaBehaviour* b = Bazooka({0.0f, -6.0f}, R"("rocketTemplate": "Test/NoSuchRocket")");
    Steps(200);
    EXPECT_TRUE(Rockets().empty());
    EXPECT_EQ(Played(EnemyBazookaBehaviour::kReleaseSound), 0);
    b->enemyController->OnExplosion();
    EXPECT_EQ(EnemyController::ENEMIES_ALIVE, 0);
}

TEST_F(BazookaEnemyTest, ItsRocketReachesAGunnerInTheOpenAndCostsHimALife) {
    struct Case {
        const char* name;
        Vector2 bazooka;
        int angle;
        Vector2 gunner;
        bool shelf;  // the bazooka stands at the left end of a shelf
    } cases[] = {
        {"level, facing left", {4.0f, -6.0f}, 180, {-5.0f, -6.0f}, false},
        {"level, mirrored to face right", {-4.0f, -6.0f}, 0, {5.0f, -6.0f}, false},
        {"down from a shelf", {3.1f, 3.2f}, 234, {-5.0f, -7.5f}, true},
    };
    int lives = 0;
    GameActions::OnPlayerLostLife.Register(this, "lives", [&] { ++lives; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lives = 0;
        GameObject* shelf = c.shelf ? Wall({c.bazooka.x + 1.4f, c.bazooka.y - 0.2f}, {3.6f, 0.4f}) : nullptr;
        GameObject* gunner = Templates::Instantiate("Prefabs/Player/Character", c.gunner, 0.0f);
        ASSERT_NE(gunner, nullptr);
        EnemyBazookaBehaviour* b = Bazooka(
            c.bazooka, R"("shotDelay": 20, "CollisionsLimit": 1, "angle": )" + std::to_string(c.angle),
            "Prefabs/Bullets/Rocket");
        ASSERT_NE(b, nullptr);
        std::optional<Vector2> burst;
        for (int i = 0; i < 250 && !burst; ++i) {  // 5 s
            Steps(1);
            const RocketBehaviour* rocket =
                b->loadedRocket ? b->loadedRocket->GetComponent<RocketBehaviour>() : nullptr;
            if (rocket && rocket->exploding) burst = rocket->transform().position();
        }
        ASSERT_TRUE(burst.has_value()) << "the rocket never went off";
        const Vector2 chest = c.gunner + Vector2{0.0f, 0.8f};
        EXPECT_LT((*burst - chest).Magnitude(), 1.0f) << "it went off at " << burst->x << ", " << burst->y;
        EXPECT_EQ(lives, 1);
        EXPECT_FALSE(b->enemyController->IsDead()) << "the bazooka man survives his own shot";
        const ParticleSystem* blood = gunner->GetComponent<CharacterController>()->bloodParticles.get();
        ASSERT_NE(blood, nullptr);
        EXPECT_TRUE(blood->isPlaying());
        runtime->Destroy(&b->gameObject());
        runtime->Destroy(gunner);
        if (shelf) runtime->Destroy(shelf);
        Steps(60);
    }
    GameActions::OnPlayerLostLife.Unregister(this, "lives");
}

}  // namespace
