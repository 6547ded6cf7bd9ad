/*
 * Checks a grenade's life from the finger's drag to the blast: how the drag is scaled, whether the
 * previewed arc matches the real flight, when timed and contact fuses go off, how a cluster
 * splits, and whom a blast pushes or tells. The throwing tests use the shipped characters, while
 * the fuse and blast tests write small JSON templates into the fixture's resource root and spawn
 * from those. The static count GRENADES_EXISTS is shared by the whole process, so the fixture
 * resets it and records its value whenever a shot reports its end. Blast targets write their names
 * into told, which shows who was reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/Explodable.h"
#include "core/GameActions.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/TextMesh.h"
#include "player/CharacterWithGrenadeController.h"
#include "player/GrenadeBehaviour.h"
#include "player/GrenadeCountdown.h"
#include "player/GrenadeThrowingInputController.h"
#include "player/ThrowTrajectory.h"
#include "tests/player/GameplayTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct GrenadeTest : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        // The list starts from GameplayClips, so this second write still includes the clips that
        // the base fixture has already written.
        auto clips = GameplayClips();
        for (const char* clip : {"snd_grenade_throw", "snd_potion_ricochet", "snd_potion_and_debris_explode"})
            clips.push_back({clip, 0.1f});
        WriteClips(clips);
        // A static count survives from one test to the next, so a grenade left over from an
        // earlier test would otherwise shift the numbers here.
        GrenadeBehaviour::GRENADES_EXISTS = 0;
        // Grenades report their end through the bullet event too. The count is copied inside the
        // handler because the cluster test needs its value at that very moment, not after the
        // step.
        GameActions::OnBulletDestroyed.Register(this, "count", [this] {
            ++destroyedEvents;
            countsAtDestroy.push_back(GrenadeBehaviour::GRENADES_EXISTS);
        });
    }
    void TearDown() override {
        // Removed before the base class takes down the runtime, so that grenades going away with
        // it cannot call into a fixture that is being torn down.
        GameActions::OnBulletDestroyed.Unregister(this, "count");
        GameplayFixture::TearDown();
    }

    // A grenade template of the test's own: `behaviour` holds the GrenadeBehaviour fields.
    void GrenadeTemplate(const std::string& name, const std::string& behaviour, float gravity = 0.0f) {
        // The behaviour text is pasted in right after the type and a comma, so it must hold at
        // least one field and no trailing comma. The name serves as both the file name under Test/
        // and the object's name.
        WriteResource("Test/" + name + ".json", R"({"name": ")" + name +
                                                    R"(", "layer": "Grenade", "components": [
              {"type": "Rigidbody2D", "gravityScale": )" +
                                                    std::to_string(gravity) + R"(, "mass": 0.5},
              {"type": "CircleCollider2D", "radius": 0.15, "sharedMaterial": {"friction": 0, "bounciness": 0.5}},
              {"type": "GrenadeBehaviour", )" + behaviour +
                                                    R"(}]})");
    }
    // Gives null if the template produced no object, so a test can assert on the result before
    // using it.
    GrenadeBehaviour* Spawn(const std::string& name, Vector2 at) {
        GameObject* g = Templates::Instantiate("Test/" + name, at, 0.0f);
        return g ? g->GetComponent<GrenadeBehaviour>() : nullptr;
    }
    // Something to meet: a static box on `layer` that writes its name into `told` when a blast reaches it.
    GameObject* Target(const std::string& name, Vector2 at, int layer, bool loose = false) {
        // The box reaches 0.2 from its centre. A loose target also gets a body without gravity, so
        // a velocity it shows after a blast comes from the push.
        GameObject* o = Wall(at, {0.4f, 0.4f}, 0.0f, name);
        o->layer = layer;
        if (loose) o->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        o->AddComponent<Explodable>()->OnExplosionEvent.AddListener([this, name] { told.push_back(name); });
        return o;
    }

    int destroyedEvents = 0;
    std::vector<int> countsAtDestroy;
    std::vector<std::string> told;
};

TEST_F(GrenadeTest, TheDragIsTheFingerTravelDoubledAndCappedAtEight) {
    GameObject* o = runtime->CreateObject("Thrower");
    auto* input = o->AddComponent<GrenadeThrowingInputController>();
    struct Case {
        Vector2 travel;
        Vector2 drag;
    };
    // (10, 0) doubles to 20 and is cut to 8. (3, 4) doubles to length 10 and is scaled back to 8
    // in the same direction, giving (4.8, 6.4). (3, 0) stays under the cap, and no travel gives a
    // zero drag.
    for (Case c : {Case{{10, 0}, {8, 0}}, Case{{3, 0}, {6, 0}}, Case{{0, -3}, {0, -6}},
                   Case{{3, 4}, {4.8f, 6.4f}}, Case{{0, 0}, {0, 0}}}) {
        const Vector2 drag = input->DragVector(c.travel);
        EXPECT_NEAR(drag.x, c.drag.x, 1e-4f) << c.travel.x << "," << c.travel.y;
        EXPECT_NEAR(drag.y, c.drag.y, 1e-4f) << c.travel.x << "," << c.travel.y;
    }
}

TEST_F(GrenadeTest, TheArcFollowsTheRealThrowOverItsFirstSecond) {
    // The fixture turns gravity off, and without it both the preview and the flight would be
    // straight lines.
    PhysicsWorld::Of(*runtime).SetGravity({0.0f, -9.81f});
    // As in the game: a throw passes through the thrower's own outline.
    PhysicsWorld::Of(*runtime).IgnoreLayerCollision(kGrenade, kPlayer);
    struct Case {
        Vector2 drag;
        LevelSize size;
        const char* character;
    };
    const Case cases[] = {{{4, 3}, LevelSize::Small, "Prefabs/Player/GrenadeCharacter"},
                          {{2, 6}, LevelSize::Large, "Prefabs/Player/GrenadeCharacter"},
                          {{4, -1}, LevelSize::Medium, "Prefabs/Player/MissileCharacter"},
                          {{-5, 2}, LevelSize::Small, "Prefabs/Player/GrenadeCharacter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character + std::string(" ") + std::to_string(c.drag.x) + "," +
                     std::to_string(c.drag.y));
        GameObject* character = Templates::Instantiate(c.character, {0.0f, -3.0f}, 0.0f);
        ASSERT_NE(character, nullptr);
        auto* thrower = character->GetComponent<CharacterWithGrenadeController>();
        auto* arc = character->GetComponent<ThrowTrajectory>();
        ASSERT_NE(thrower, nullptr);
        ASSERT_NE(arc, nullptr);
        // Set before the aim begins, so that the preview and the throw after it work with the same
        // level size.
        thrower->levelSize = c.size;
        thrower->OnAimBegin({0, 0});
        thrower->OnAimUpdate(c.drag);
        // Twenty dots spaced 0.05 s apart cover exactly the first second of flight.
        ASSERT_EQ(arc->points.size(), 20u);
        EXPECT_TRUE(arc->trajectoryPointsParentObject->activeSelf());
        // The positions are copied while the dots are on show, so the comparison does not depend
        // on what happens to the dot objects after the release.
        std::vector<Vector2> dots;
        for (const auto& dot : arc->points) dots.push_back(dot->transform().position());

        thrower->OnAimEnd(c.drag);
        EXPECT_FALSE(arc->trajectoryPointsParentObject->activeSelf())
            << "the dots go when the shot is thrown";
        GrenadeBehaviour* grenade = thrower->loadedGrenade.get();
        ASSERT_NE(grenade, nullptr);
        // The flight is followed through a Ref, so a shot that ends early stops the test at the
        // assertion inside the loop instead of being read after its destruction.
        Ref<GameObject> shot = grenade->gameObject().ref();
        // Dot i is (i + 1) x 0.05 s into the flight: compare every second dot with the shot at 0.1 s steps.
        float worst = 0.0f;
        // Five steps are 0.1 s. Round 1 compares with dot 1, at 2 x 0.05 = 0.1 s, and round 10
        // with dot 19, at 1.0 s.
        for (int i = 1; i <= 10; ++i) {
            Steps(5);
            ASSERT_TRUE(shot);
            worst = std::max(
                worst, (shot->transform().position() - dots[static_cast<size_t>(2 * i - 1)]).Magnitude());
        }
        EXPECT_LT(worst, 0.15f);
        // Both objects go, and one step passes, before the next case puts its character in the
        // same place.
        runtime->Destroy(character);
        runtime->Destroy(shot.get());
        Steps(1);
    }
}

TEST_F(GrenadeTest, AFreshPressPreviewsAShortThrowToTheFacingSide) {
    PhysicsWorld::Of(*runtime).SetGravity({0.0f, -9.81f});
    GameObject* character = Templates::Instantiate("Prefabs/Player/GrenadeCharacter", {0.0f, 0.0f}, 0.0f);
    auto* thrower = character->GetComponent<CharacterWithGrenadeController>();
    auto* arc = character->GetComponent<ThrowTrajectory>();
    // A press without movement already shows an arc, as if the drag were (2, 0).
    thrower->OnAimBegin({0, 0});
    const Vector2 hand = thrower->ShootPosition();
    const Vector2 first = arc->points.front()->transform().position();
    // (2, 0) x 0.9375 over the shot's mass, 0.05 s in.
    const float speed = 2.0f * 0.9375f / thrower->ProjectileMass();
    // The horizontal speed is constant, so the first dot is speed x 0.05 from the hand. With no
    // upward part in the throw, gravity has already pulled that dot below the hand.
    EXPECT_NEAR(first.x - hand.x, speed * 0.05f, 1e-3f);
    EXPECT_LT(first.y, hand.y);
}

TEST_F(GrenadeTest, TheFuseNumberCountsDownWholeSecondsAndTheGrenadeBlowsAtZero) {
    struct Case {
        float fuse;
        std::vector<std::string> shown;
    };
    // Seconds are rounded up: a fuse of 3.0 shows 3, 2 and 1, and a fuse of 0.4 shows 1 from the
    // start. Zero is not shown, because the grenade blows up at that moment.
    for (const Case& c : {Case{3.0f, {"3", "2", "1"}}, Case{0.4f, {"1"}}}) {
        SCOPED_TRACE(c.fuse);
        GrenadeTemplate("Timed", R"("timeToExplode": )" + std::to_string(c.fuse) +
                                     R"(, "grenadeCountdownTemplate": "Prefabs/Grenades/GrenadeCountdown")");
        // Both cases write a template of the same name, so without clearing the cache the second
        // could be given the first one's fuse.
        Templates::ClearCache();
        GrenadeBehaviour* g = Spawn("Timed", {0, 0});
        ASSERT_NE(g, nullptr);
        Ref<GameObject> shot = g->gameObject().ref();
        Ref<GameObject> number = g->counter;
        ASSERT_TRUE(number);
        auto* text = number->GetComponentInChildren<TextMesh>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->sortingOrder, GrenadeCountdown::SORTING_ORDER);
        std::vector<std::string> shown;
        int steps = 0;
        // 400 steps are 8 s, well beyond the longest fuse, so a grenade that fails to blow up ends
        // in a failed check and not in an endless loop.
        while (shot && steps < 400) {
            Steps(1);
            ++steps;
            // A text is noted only when it differs from the last one. The number is tested first
            // because it may vanish in the step that just ran.
            if (number && (shown.empty() || shown.back() != text->text)) shown.push_back(text->text);
        }
        EXPECT_EQ(shown, c.shown);
        // The blast can only fall on a step, so the tolerance is one step of 0.02 s plus a little
        // for rounding.
        EXPECT_NEAR(steps * 0.02f, c.fuse, 0.021f);
        EXPECT_FALSE(number) << "the number goes with its grenade";
        EXPECT_EQ(Played("snd_potion_and_debris_explode"), 1);
        // The next case expects exactly one explosion sound again, so the count must start from
        // zero.
        audio->ClearPlayLog();
    }
}

TEST_F(GrenadeTest, AContactFuseSparesItsThrowerAndOtherShotsForHalfASecond) {
    GrenadeTemplate("Contact", R"("explodeByCollsion": true)");
    struct Case {
        const char* what;
        int layer;
        float distance;  // to the target at 4 units a second
        bool explodes;
    };
    // At 4 units a second a gap of 0.5 is crossed in 0.125 s, inside the half second of grace, and
    // a gap of 3.0 in 0.75 s, after it. The wall has no grace, so the early contact sets the shot
    // off.
    const Case cases[] = {{"wall at once", 0, 0.5f, true},
                          {"own character early", kPlayer, 0.5f, false},
                          {"another shot early", kGrenade, 0.5f, false},
                          {"own character late", kPlayer, 3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 0.35 is the shot's radius of 0.15 plus the target's half width of 0.2, which makes
        // distance the free gap between their edges.
        GameObject* target = Target("target", {c.distance + 0.35f, 0.0f}, c.layer);
        GrenadeBehaviour* g = Spawn("Contact", {0, 0});
        g->PhysicalBody()->SetVelocity({4.0f, 0.0f});
        Ref<GameObject> shot = g->gameObject().ref();
        for (int i = 0; i < 60 && shot; ++i) Steps(1);
        EXPECT_EQ(!shot, c.explodes);
        // A spared shot is still flying and has to be removed by hand, or it would be around for
        // the next case.
        if (shot) runtime->Destroy(shot.get());
        runtime->Destroy(target);
        Steps(1);
    }
}

// A contact too early to set the fuse off, which then lasts (nothing bounces it away): the shot
// goes off once the contact would, instead of lying there for ever as a shot in flight that keeps
// the level from ending.
TEST_F(GrenadeTest, AContactFusedShotStillTouchingGoesOffOnceItsContactWould) {
    GrenadeTemplate("Resting", R"("explodeByCollsion": true)", 1.0f);
    struct Case {
        const char* what;
        int layer;
        bool fragment;
        int earliestStep;  // of 0.02 s: a fragment waits for any age, a shot on its own side for 0.5 s
    };
    const Case cases[] = {{"a fragment born against the floor", 0, true, 1},
                          {"a grenade resting on its own thrower", kPlayer, false, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shot reaches down to y = -0.15 and the box up to -0.1, so they overlap by 0.05 and
        // touch from the first step.
        GameObject* target = Target("target", {0.0f, -0.3f}, c.layer);  // the shot at the origin lies on it
        GrenadeBehaviour* g = Spawn("Resting", {0, 0});
        if (c.fragment) {
            // The parent only lends its values. It is spawned far away at (5, 5) and destroyed
            // without exploding, so it adds no name to told.
            GrenadeBehaviour* parent = Spawn("Resting", {5, 5});
            g->setAsFragment(*parent, 0.3f);
            runtime->Destroy(&parent->gameObject());
        }
        Ref<GameObject> shot = g->gameObject().ref();
        int steps = 0;
        while (shot && steps < 100) {
            Steps(1);
            ++steps;
        }
        EXPECT_FALSE(shot) << "still there after " << steps << " steps";
        // For the thrower's case 25 steps x 0.02 s are the full half second, so going off earlier
        // would mean that the grace had been skipped.
        EXPECT_GE(steps, c.earliestStep);
        // Exactly one entry shows that the shot ended in a blast that reached the target once, and
        // was not just removed.
        EXPECT_EQ(told, std::vector<std::string>{"target"});
        told.clear();
        runtime->Destroy(target);
        Steps(1);
    }
}

TEST_F(GrenadeTest, AClusterSpreadsItsFragmentsAndEveryPieceCountsAsAShotInFlight) {
    GrenadeTemplate("Shard", R"("explodeByCollsion": true)");
    GrenadeTemplate("Cluster", R"("timeToExplode": 1, "explosionRadius": 2, "explosionPower": 1000,
        "ClusterExplode": true, "ClusterNumber": 7, "grenadeTemplate": "Test/Shard")");
    // A closed box the fragments burst against.
    Wall({0, 1.3f}, {3, 0.2f});
    // The walls are 0.2 thick, so their inner faces are 1.2 from the centre. The fragments start
    // 0.5 out and have room to fly before they hit.
    Wall({0, -1.3f}, {3, 0.2f});
    Wall({-1.3f, 0}, {0.2f, 3});
    Wall({1.3f, 0}, {0.2f, 3});
    GrenadeBehaviour* cluster = Spawn("Cluster", {0, 0});
    EXPECT_EQ(GrenadeBehaviour::GRENADES_EXISTS, 1);
    // Called directly, without waiting for the one second fuse. No step runs before the checks
    // below, so they see the fragments as they were created, with the parent still counted.
    cluster->Explode();

    std::vector<GrenadeBehaviour*> fragments;
    for (auto* g : runtime->FindObjectsOfType<GrenadeBehaviour>())
        if (g->ClusterFragment) fragments.push_back(g);
    ASSERT_EQ(fragments.size(), 7u);
    std::set<int> angles;
    for (GrenadeBehaviour* f : fragments) {
        const Vector2 offset = f->transform().position();
        EXPECT_NEAR(offset.Magnitude(), 0.5f, 1e-3f);
        // atan2 gives angles from -180 to 180, so adding 360 and taking the remainder brings them
        // to 0 to 359. An angle of -54 becomes 306.
        int angle = static_cast<int>(std::lround(std::atan2(offset.y, offset.x) * kRad2Deg));
        angles.insert((angle + 360) % 360);
        // Fragments carry 0.3 of the parent's values: a radius of 2 becomes 0.6 and a power of
        // 1000 becomes 300.
        EXPECT_FLOAT_EQ(f->explosionRadius, 0.6f);
        EXPECT_FLOAT_EQ(f->explosionPower, 300.0f);
        EXPECT_TRUE(f->explodeByCollsion);
        EXPECT_FALSE(f->counter) << "a contact-fused fragment has no fuse number";
    }
    // 360 / 7 is cut to a whole 51 degrees, so the last of the seven stands at 6 x 51 = 306 and
    // the gap back to 0 is slightly wider.
    EXPECT_EQ(angles, (std::set<int>{0, 51, 102, 153, 204, 255, 306}));
    EXPECT_EQ(GrenadeBehaviour::GRENADES_EXISTS, 8);

    for (int i = 0; i < 200 && GrenadeBehaviour::GRENADES_EXISTS > 0; ++i) Steps(1);
    EXPECT_EQ(GrenadeBehaviour::GRENADES_EXISTS, 0);
    EXPECT_EQ(destroyedEvents, 8) << "each piece reports its end once";
    ASSERT_FALSE(countsAtDestroy.empty());
    // The count has already dropped when the event is raised: 8 pieces less the parent leave 7. If
    // the parent went before its fragments were counted, a zero would show up too early.
    EXPECT_EQ(countsAtDestroy.front(), 7) << "the parent goes while all its fragments still fly";
    EXPECT_EQ(std::count(countsAtDestroy.begin(), countsAtDestroy.end(), 0), 1)
        << "zero only at the very end";
}

TEST_F(GrenadeTest, ABlastPushesNeitherShotsNorTheCharacterButTellsTheCharacter) {
    GrenadeTemplate("Bomb", R"("explodeByCollsion": true, "explosionRadius": 2, "explosionPower": 100)");
    GrenadeTemplate("Shard", R"("explodeByCollsion": true)");
    // The targets stand 1 unit from the bomb, well inside its radius of 2, so one that stays still
    // was spared by its layer and not by distance.
    Rigidbody2D* crate = Target("crate", {1.0f, 0.0f}, 0, true)->GetComponent<Rigidbody2D>();
    Rigidbody2D* bullet = Target("bullet", {-1.0f, 0.0f}, kBullet, true)->GetComponent<Rigidbody2D>();
    Rigidbody2D* character = Target("character", {0.0f, 1.0f}, kPlayer, true)->GetComponent<Rigidbody2D>();
    GrenadeBehaviour* shard = Spawn("Shard", {0.0f, -1.0f});
    GrenadeBehaviour* other = Spawn("Bomb", {1.0f, -1.0f});
    // The second bomb serves as the parent whose values the shard takes over, which turns the
    // shard into a cluster fragment.
    shard->setAsFragment(*other, 0.3f);
    // Without this listener a fragment reached by the blast would leave no trace in told, and the
    // last check could not fail.
    shard->gameObject().AddComponent<Explodable>()->OnExplosionEvent.AddListener(
        [this] { told.push_back("fragment"); });
    GrenadeBehaviour* bomb = Spawn("Bomb", {0.0f, 0.0f});
    Steps(1);
    bomb->Explode();
    Steps(1);
    EXPECT_GT(crate->velocity().x, 0.5f);
    // The bullet keeps a velocity of exactly zero yet appears in told: being pushed and being told
    // are decided separately.
    EXPECT_EQ(bullet->velocity(), Vector2{});
    EXPECT_EQ(character->velocity(), Vector2{});
    EXPECT_EQ(shard->PhysicalBody()->velocity(), Vector2{});
    // The order in which a blast reaches its targets is not part of the check, so the names are
    // sorted before comparing.
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::string>{"bullet", "character", "crate"})) << "never a cluster fragment";
}

}  // namespace
