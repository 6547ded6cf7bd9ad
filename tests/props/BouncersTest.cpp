// Trampolines, portals, gravity fields and lasers, assembled in code in the shot tests' world.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/data/Templates.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"
#include "props/GravityFieldAnimation.h"
#include "props/GravityFieldBehaviour.h"
#include "props/LaserBehaviour.h"
#include "props/LaserEffector.h"
#include "props/Portal.h"
#include "props/TrampolineBehaviour.h"
#include "props/TrampolineVorn.h"
#include "tests/props/PropsTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct TrampolineTest : PropsFixture {
    // Builds by hand the object tree that the component expects: a collider on the root and a
    // child for each visible part. The size is only stored here; SetSize is what spreads it over
    // the parts.
    TrampolineBehaviour* Trampoline(float size) {
        GameObject* root = runtime->CreateObject("Trampoline");
        auto* t = root->AddComponent<TrampolineBehaviour>();
        t->trampolineSize = size;
        t->bouncyCollider = Ref<BoxCollider2D>::From(root->AddComponent<BoxCollider2D>());
        t->bouncyCollider->SetSize({1.2f, 0.3f});
        auto sprite = [&](const char* name) {
            GameObject* child = runtime->CreateObject(name);
            // The false keeps the child's local position as it is, so every part starts at the
            // root's origin.
            child->transform().SetParent(&root->transform(), false);
            auto* r = child->AddComponent<SpriteRenderer>();
            r->size = {1.0f, 0.25f};
            return Ref<SpriteRenderer>::From(r);
        };
        t->bouncyMaterial = sprite("Pad");
        t->bottomMaterial = sprite("Base");
        t->springMaterial = sprite("Spring");
        Ref<SpriteRenderer> broken = sprite("Broken");
        // The broken look starts inactive and is shown only after a blast.
        t->destroyedTrampoline = broken->gameObject().ref();
        broken->gameObject().SetActive(false);
        t->leftLeg = sprite("Left Leg")->gameObject().ref();
        t->rightLeg = sprite("Right Leg")->gameObject().ref();
        // A height other than zero lets the size test see that moving the leg sideways keeps its
        // y.
        t->leftLeg->transform().SetLocalPosition({0.0f, -0.3f});
        return t;
    }
    // Fills in just the relative velocity and is handed straight to OnCollisionEnter2D, so the
    // impact speed is exact and no physics contact is needed.
    static Collision2D Hit(float speed) {
        Collision2D c;
        c.relativeVelocity = {0.0f, -speed};
        return c;
    }
};

TEST_F(TrampolineTest, SizeIsClampedAndEveryPartFollowsIt) {
    struct Case {
        float asked, expected;
    };
    // One request below the range of 1.2 to 5, one above it and one inside. Asking for 7 gives a
    // pad of 5, a base of 4.95, a spring of 4.9, and legs at -2.5 and 2.5.
    for (const Case c : {Case{0.5f, 1.2f}, Case{7.0f, 5.0f}, Case{2.0f, 2.0f}}) {
        SCOPED_TRACE(c.asked);
        TrampolineBehaviour* t = Trampoline(1.2f);
        t->SetSize(c.asked);
        EXPECT_FLOAT_EQ(t->TrampolineSize(), c.expected);
        EXPECT_FLOAT_EQ(t->bouncyMaterial->size.x, c.expected);
        EXPECT_FLOAT_EQ(t->bottomMaterial->size.x, c.expected - 0.05f);
        EXPECT_FLOAT_EQ(t->springMaterial->size.x, c.expected - 0.1f);
        EXPECT_FLOAT_EQ(t->bouncyMaterial->size.y, 0.25f) << "heights are kept";
        EXPECT_FLOAT_EQ(t->bouncyCollider->size().x, c.expected);
        EXPECT_FLOAT_EQ(t->bouncyCollider->size().y, 0.3f);
        // The broken sprite is inactive at this point but must be resized too, or it would appear
        // at the old width after a blast.
        EXPECT_FLOAT_EQ(t->destroyedTrampoline->GetComponent<SpriteRenderer>()->size.x, c.expected);
        EXPECT_EQ(t->leftLeg->transform().localPosition(), (Vector2{-c.expected / 2.0f, -0.3f}));
        EXPECT_FLOAT_EQ(t->rightLeg->transform().localPosition().x, c.expected / 2.0f);
    }
}

TEST_F(TrampolineTest, OnlyAHitFasterThanHalfAUnitASecondJumpsThePadAndSounds) {
    TrampolineBehaviour* t = Trampoline(2.0f);
    Steps(1);
    // The limit itself does not count: exactly 0.5 stays silent, and 0.51 is the first speed tried
    // that sounds.
    t->OnCollisionEnter2D(Hit(0.5f));
    EXPECT_EQ(Played("snd_trampoline_jump"), 0);
    t->bounceOffset = 0.2f;
    t->OnCollisionEnter2D(Hit(0.51f));
    EXPECT_EQ(Played("snd_trampoline_jump"), 1);
    // A step lasts 0.02 s, so one step passes the 0.01 s wait, and the three further ones make
    // 0.06 s and pass the 0.05 s wait.
    Steps(1);  // past 0.01 s: up
    EXPECT_FLOAT_EQ(t->bouncyMaterial->transform().localPosition().y, 0.2f);
    Steps(3);  // past 0.05 s more: back
    EXPECT_FLOAT_EQ(t->bouncyMaterial->transform().localPosition().y, 0.0f);
}

TEST_F(TrampolineTest, ABlastBreaksItOnceSpreadsDebrisAlongThePadAndItGoesDeaf) {
    WriteResource("Prefabs/Test/Debris.json", R"({"name": "Debris"})");
    TrampolineBehaviour* t = Trampoline(2.0f);
    t->destroyParticles = "Prefabs/Test/Debris";
    t->transform().SetPosition({1.0f, 3.0f});
    Steps(1);
    t->OnExplosion();
    // The second blast must do nothing; otherwise there would be six pieces of debris instead of
    // three.
    t->OnExplosion();
    std::vector<float> xs;
    for (const auto& object : runtime->Objects())
        if (object->name == "Debris") xs.push_back(object->transform().position().x);
    // The pad is 2 long and centred on x 1, so its left end is at x 0, and pieces every 0.5 along
    // it land at 0.5, 1.0 and 1.5.
    EXPECT_EQ(xs, (std::vector<float>{0.5f, 1.0f, 1.5f})) << "from the left end at 0.5, 1.0 and 1.5";
    EXPECT_TRUE(t->destroyed);
    EXPECT_FALSE(t->bouncyCollider->enabled());
    EXPECT_TRUE(t->destroyedTrampoline->activeSelf());
    EXPECT_FALSE(t->bouncyMaterial->enabled());
    // Ten times the speed limit, so only the destroyed state can explain the silence.
    t->OnCollisionEnter2D(Hit(5.0f));
    EXPECT_EQ(Played("snd_trampoline_jump"), 0);
}

TEST_F(PropsFixture, TheSimpleTrampolineSquashesBrieflyForAFastBodyAndStaysSquashedUnderARestingOne) {
    GameObject* root = Area({0.0f, 0.0f}, {1.0f, 0.4f}, 0.0f, "Vorn");
    root->AddComponent<SpriteRenderer>()->sprite = "pad";
    // Added after the sprite renderer, which the component finds by itself: SRenderer is read
    // below but is not set here.
    auto* vorn = root->AddComponent<TrampolineVorn>();
    vorn->NormalSprite = "pad";
    vorn->SquashedSprite = "pad_squashed";
    Steps(1);
    Body({0.0f, 1.0f}, {0.0f, -10.0f});
    // Five steps are 0.1 s, in which a body at 10 units a second covers the one unit down to the
    // pad.
    Steps(5);
    EXPECT_EQ(vorn->SRenderer->sprite, "pad_squashed");
    Steps(6);
    EXPECT_EQ(vorn->SRenderer->sprite, "pad") << "back after 0.1 s";
    Body({2.0f, 0.0f}, {-0.4f, 0.0f});
    // 200 steps are 4 s. At 0.4 units a second the body moves 1.6 units, from x 2 to 0.4, and so
    // ends up over the pad, which reaches to 0.5.
    Steps(200);
    EXPECT_EQ(vorn->SRenderer->sprite, "pad_squashed");
}

// Two portals: A on the floor facing up, B on the right wall facing left.
struct PortalTest : PropsFixture {
    // At 0 degrees the portal faces up, and positive angles turn it counter-clockwise, so 90 faces
    // left.
    Portal* MakePortal(Vector2 at, float degrees, const std::string& name) {
        GameObject* p = Area(at, {1.2f, 0.8f}, degrees, name);
        return p->AddComponent<Portal>();
    }
};

TEST_F(PortalTest, PortalsWithoutTargetsPairUpWithEachOtherBothWays) {
    Portal* a = MakePortal({0.0f, 0.0f}, 0.0f, "A");
    Portal* b = MakePortal({3.0f, 0.0f}, 0.0f, "B");
    Portal* c = MakePortal({6.0f, 0.0f}, 0.0f, "C");
    // Pairing happens once the scene runs, so all three portals have to exist before this step.
    Steps(1);
    EXPECT_EQ(a->TargetPortal(), b);
    EXPECT_EQ(b->TargetPortal(), a);
    EXPECT_EQ(c->TargetPortal(), nullptr) << "no free portal is left for a third";
}

TEST_F(PortalTest, ABodyLeavesTheOtherPortalAtTheSameLocalPointBouncedOffTheEntryFace) {
    struct Case {
        float exitDegrees;
        Vector2 local, velocity, expectedVelocity;
    };
    // The entry portal is unrotated in every case, so the rule reads directly: flip the sign of y,
    // then turn by the exit's angle. For the second case (0, -25) becomes (0, 25), and a turn of
    // 90 degrees gives (-25, 0). For the last (3, -4) becomes (3, 4), and a half turn gives (-3,
    // -4).
    const Case cases[] = {
        {0.0f, {0.2f, 0.5f}, {0.0f, -25.0f}, {0.0f, 25.0f}},    // straight in, straight out
        {90.0f, {0.2f, 0.5f}, {0.0f, -25.0f}, {-25.0f, 0.0f}},  // the exit faces left
        {0.0f, {-0.3f, 0.1f}, {3.0f, -4.0f}, {3.0f, 4.0f}},     // slanting in keeps its slant
        {180.0f, {0.0f, 0.2f}, {3.0f, -4.0f}, {-3.0f, -4.0f}},  // exit upside down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitDegrees);
        Portal* a = MakePortal({-4.0f, -2.0f}, 0.0f, "A");
        Portal* b = MakePortal({4.0f, 3.0f}, c.exitDegrees, "B");
        const Vector2 entry = a->transform().TransformPoint(c.local);
        // Asked of the exit, with the entry as argument, so the two need not be paired and no step
        // has to run.
        const Vector2 exit = b->GetBulletPosition(*a, entry);
        const Vector2 local = b->transform().InverseTransformPoint(exit);
        EXPECT_NEAR(local.x, c.local.x, 1e-4f);
        EXPECT_NEAR(local.y, c.local.y, 1e-4f);
        const Vector2 v = b->GetBulletVelocity(*a, c.velocity);
        EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
        // No step runs in this loop, so a deferred Destroy would leave the old portals standing in
        // the next round.
        runtime->DestroyImmediate(&a->gameObject());
        runtime->DestroyImmediate(&b->gameObject());
    }
}

TEST_F(PortalTest, ABulletIsSentThroughOnceAndNotBackEvenWhenSetDownInsideTheExit) {
    Portal* a = MakePortal({0.0f, -3.0f}, 0.0f, "A");
    Portal* b = MakePortal({4.0f, 0.0f}, 90.0f, "B");  // on a right wall, facing left
    Steps(1);
    GameObject* bullet = Bullet({0.0f, -1.0f}, {0.0f, -1.0f});
    auto* body = bullet->GetComponent<Rigidbody2D>();
    int teleports = 0;
    float lastY = bullet->transform().position().y;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        const float y = bullet->transform().position().y;
        // A bullet at 25 units a second moves 0.5 units in a step, while the jump from A at y -3
        // to B at y 0 is about 3. A limit of 2 tells the two apart, and a trip back through B
        // would count as a second jump.
        if (std::fabs(y - lastY) > 2.0f) ++teleports;
        lastY = y;
    }
    EXPECT_EQ(teleports, 1);
    EXPECT_LT(bullet->transform().position().x, 0.0f);
    EXPECT_NEAR(body->velocity().x, -25.0f, 1e-3f) << "it comes out of B's face, leftwards, at full speed";
    // Half a turn may be given as 180 or as -180, so only the size of the angle is compared.
    EXPECT_NEAR(std::fabs(bullet->transform().rotation()), 180.0f, 1e-3f) << "and faces where it goes";
    // B remembers an arriving bullet so as not to send it straight back. The entry has to go when
    // the bullet leaves, or the list would keep growing.
    EXPECT_TRUE(b->servedBullets.empty()) << "forgotten once it has left B's area";
    (void)a;
}

struct FieldTest : PropsFixture {
    // The settings are written after the component is added but before the first step, which is
    // when they take effect. The test can therefore still change them on the returned field.
    GravityFieldBehaviour* Field(bool visible, float delay) {
        GameObject* f = Area({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, "Field");
        f->AddComponent<AreaEffector2D>()->forceMagnitude = 10.0f;
        GameObject* look = runtime->CreateObject("Barrier");
        look->transform().SetParent(&f->transform(), false);
        auto* animation = look->AddComponent<GravityFieldAnimation>();
        // Only the animation's renderer is wired by hand. The field has to find the animation on
        // its child object, since nothing here sets gravityFieldAnimation.
        animation->barierSpriteRenderer = Ref<SpriteRenderer>::From(look->AddComponent<SpriteRenderer>());
        auto* field = f->AddComponent<GravityFieldBehaviour>();
        field->visibleOnStart = visible;
        field->enableOnStart = true;
        field->size = 4.0f;
        field->_delayTime = delay;
        return field;
    }
    // The collider's state at every step for `seconds`.
    std::string Timeline(GravityFieldBehaviour* field, float seconds) {
        std::string line;
        // Rounded because the division by 0.02 may land just under a whole number, and cutting it
        // off would lose a step. For example, 9.2 s is 460 steps.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) {
            Steps(1);
            line += field->IsOn() ? '1' : '0';
        }
        return line;
    }
    // Run lengths of a timeline, "0x50 1x150 ..." as step counts.
    static std::vector<int> Runs(const std::string& line) {
        // Gives lengths only, so that 00111 becomes 2 and 3. The caller has to check the first
        // character to know which runs are on.
        std::vector<int> runs;
        for (size_t i = 0; i < line.size();) {
            size_t j = i;
            while (j < line.size() && line[j] == line[i]) ++j;
            runs.push_back(static_cast<int>(j - i));
            i = j;
        }
        return runs;
    }
};

TEST_F(FieldTest, AFieldShownFromTheStartIsOnAndFullLengthAtOnce) {
    GravityFieldBehaviour* field = Field(true, 0.0f);
    // Being visible from the start is enough by itself, even with this switch off.
    field->enableOnStart = false;
    Steps(1);
    EXPECT_TRUE(field->IsOn());
    EXPECT_FLOAT_EQ(field->gravityFieldAnimation->barierSpriteRenderer->size.y, 4.0f);
    EXPECT_EQ(Timeline(field, 10.0f), std::string(500, '1')) << "no timer: it stays on";
}

TEST_F(FieldTest, AHiddenFieldChargesForASecondStaysOnThreeAndCycles) {
    GravityFieldBehaviour* field = Field(false, 0.0f);
    // The cycle is 1 s of charging and 3 s on, that is 50 and 150 steps. These 460 steps hold two
    // full cycles, a third charge and the beginning of a third on phase.
    const std::string line = Timeline(field, 9.2f);
    ASSERT_EQ(line.front(), '0');
    const std::vector<int> runs = Runs(line);
    ASSERT_GE(runs.size(), 4u);
    // Runs with an even index are off, as the first character was checked to be 0. The fifth and
    // sixth are left out, since the sixth is cut short by the end of the timeline.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(runs[static_cast<size_t>(i)], i % 2 ? 150 : 50, 1) << "run " << i;
    EXPECT_EQ(Played("snd_force_field_activate"), 3) << "on at 1 s, 5 s and 9 s";
    EXPECT_EQ(Played("snd_force_field_deactivate"), 2);
}

TEST_F(FieldTest, ItGrowsInSevenStepsWaitsItsDelayOnceAndSwitchesStopTheTimer) {
    GravityFieldBehaviour* field = Field(false, 0.5f);
    GravityFieldAnimation* look = field->gravityFieldAnimation.get();
    Steps(1);
    // The barrier starts with no length, while the area it will cover already has its full size.
    EXPECT_FLOAT_EQ(look->barierSpriteRenderer->size.y, 0.0f);
    EXPECT_FLOAT_EQ(field->gameObject().GetComponent<BoxCollider2D>()->size().y, 4.0f)
        << "the area is as long as the field";
    const std::string line = Timeline(field, 1.8f);
    // 25 steps of delay and 50 of charging, less the one step already taken above, put the first 1
    // near index 74. If there were none, the cast of npos would give -1 and fail the check.
    EXPECT_NEAR(static_cast<int>(line.find('1')), 25 + 50 - 1, 2)
        << "the delay comes once, before the first charge";
    std::vector<float> lengths;
    for (int i = 0; i < 8; ++i) {
        lengths.push_back(look->barierSpriteRenderer->size.y);
        Steps(1);
    }
    EXPECT_FLOAT_EQ(lengths.back(), 4.0f);
    field->DisableGravityField();
    EXPECT_FALSE(field->IsOn());
    // 6 s is longer than a whole 4 s cycle, so a timer still running would show up in it.
    EXPECT_EQ(Timeline(field, 6.0f), std::string(300, '0')) << "stopped: it does not charge again";
    EXPECT_FLOAT_EQ(look->barierSpriteRenderer->size.y, 0.0f) << "and has shrunk away";
    field->EnableGravityField();
    // The 1.1 s is enough for a charge of 1 s but not for the delay and a charge, which take 1.5
    // s, so the delay is not served again.
    EXPECT_NE(Timeline(field, 1.1f).find('1'), std::string::npos);
}

struct LaserTest : PropsFixture {
    // A laser pointing down from `at`; its beam collider on the same object.
    LaserBehaviour* Laser(Vector2 at) {
        GameObject* l = runtime->CreateObject("Laser");
        l->transform().SetPosition(at);
        auto* box = l->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.2f, 1.0f});
        auto* laser = l->AddComponent<LaserBehaviour>();
        laser->beamSpriteRenderer = Ref<SpriteRenderer>::From(l->AddComponent<SpriteRenderer>());
        // The ray hits every layer except the one for bullets.
        laser->rayMask = ~(1 << kBullet);
        return laser;
    }
};

TEST_F(LaserTest, TheBeamRunsTwentyUnitsOrToTheFirstObstacleAndItsTriggerFollows) {
    LaserBehaviour* open = Laser({-3.0f, 5.0f});
    LaserBehaviour* blocked = Laser({3.0f, 5.0f});
    // The wall is 1 high and centred on y -0.5, so its top is at y 0, exactly 5 below the laser.
    Wall({3.0f, -0.5f}, {2.0f, 1.0f});
    Bullet({-3.0f, 2.0f}, {0.0f, 1.0f});  // the ray does not see bullets
    Steps(2);
    EXPECT_FLOAT_EQ(open->BeamDistance(), 20.0f);
    EXPECT_NEAR(blocked->BeamDistance(), 5.0f, 1e-4f);
    auto* box = blocked->gameObject().GetComponent<BoxCollider2D>();
    EXPECT_NEAR(box->size().y, 5.0f, 1e-4f);
    // The beam hangs down from the laser, so its box is centred half the beam's length below: 5 /
    // 2 = 2.5.
    EXPECT_NEAR(box->offset().y, -2.5f, 1e-4f);
    EXPECT_TRUE(Sounding(LaserBehaviour::kIdleSound));
    EXPECT_EQ(Played(LaserBehaviour::kIdleSound), 1) << "one hum for every laser";
}

TEST_F(LaserTest, TwoBlockedLasersPlayOneContactLoopUntilBothAreClear) {
    LaserBehaviour* left = Laser({-3.0f, 5.0f});
    LaserBehaviour* right = Laser({3.0f, 5.0f});
    Steps(2);
    EXPECT_FALSE(Sounding(LaserBehaviour::kContactSound));
    GameObject* blockLeft = Wall({-3.0f, 0.0f}, {1.0f, 1.0f});
    GameObject* blockRight = Wall({3.0f, 0.0f}, {1.0f, 1.0f});
    Steps(2);
    // A static count of the blocked lasers, shared by all of them. The loop starts when it leaves
    // 0 and stops when it is back at 0, so each laser has to take back its own share.
    EXPECT_EQ(LaserBehaviour::InteractionSoundPlaying, 2);
    EXPECT_EQ(Played(LaserBehaviour::kContactSound), 1);
    runtime->Destroy(blockLeft);
    // The wall goes with the first step, and the beam has to be cast again before the laser can
    // notice that it is clear.
    Steps(2);
    EXPECT_TRUE(Sounding(LaserBehaviour::kContactSound)) << "the right beam is still blocked";
    runtime->Destroy(blockRight);
    Steps(2);
    EXPECT_EQ(LaserBehaviour::InteractionSoundPlaying, 0);
    EXPECT_FALSE(Sounding(LaserBehaviour::kContactSound));
    runtime->Destroy(&left->gameObject());
    Steps(1);
    EXPECT_FALSE(Sounding(LaserBehaviour::kIdleSound)) << "any laser going stops the hum";
    (void)right;
}

TEST_F(LaserTest, AnEffectorEnteringTheBeamGetsThePlainOrTheExplosionReaction) {
    for (bool explosion : {false, true}) {
        SCOPED_TRACE(explosion);
        LaserBehaviour* laser = Laser({0.0f, 5.0f});
        laser->PerformExplosion = explosion;
        laser->rayMask = 0;  // nothing stops this beam
        // At 10 units a second the body needs 0.3 s to reach the beam at x 0. The 20 steps below
        // are 0.4 s, enough for it to enter.
        GameObject* body = Body({-3.0f, 0.0f}, {10.0f, 0.0f});
        const Ref<GameObject> bodyLeft = body->ref();  // empty once the body is gone
        auto* effector = body->AddComponent<LaserEffector>();
        std::vector<std::string> heard;
        effector->OnLaserEnterAction.AddListener([&] { heard.push_back("enter"); });
        effector->OnLaserExplosionAction.AddListener([&] { heard.push_back("explosion"); });
        GameObject* plain = Body({3.0f, 1.0f}, {-10.0f, 0.0f});  // no effector: nothing happens
        // A wired entry names its target, component and method as data, where a listener is code.
        // It hangs on the plain reaction only, so in the explosion round the body survives.
        effector->OnLaserEnterAction.entries.push_back(
            {body->ref(), "LaserEffector", "DestroyObject", EventEntry::ArgMode::None, {}});
        Steps(20);
        // Exactly one entry, so the reaction comes once on entering and not again at each step
        // inside the beam.
        EXPECT_EQ(heard, (std::vector<std::string>{explosion ? "explosion" : "enter"}));
        EXPECT_EQ(!bodyLeft, !explosion) << "the wired list burns the body on a plain touch";
        runtime->Destroy(&laser->gameObject());
        runtime->Destroy(plain);
        // In the plain round the body has already destroyed itself, so the reference is checked
        // first.
        if (bodyLeft) runtime->Destroy(bodyLeft.get());
        // Completes the removals before the next round, and before heard, which the body's
        // listeners write to, goes out of scope.
        Steps(1);
    }
}

}  // namespace
