#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Templates.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace vk;
using namespace vk::physics_test;

namespace {
struct Colliders : PhysicsTest {
    // Where a ray straight down from high above `x` first meets a collider (NaN-free: -100 for none).
    static float SurfaceBelow(float x, float from = 50) {
        RaycastHit2D hit = Physics2D::Raycast({x, from}, {0, -1});
        return hit ? hit.point.y : -100.0f;
    }
};
}  // namespace

// Size changes at run time reach the physics before the next step, also for bodies that have
// fallen asleep on the collider, and do not count as a new contact.
TEST_F(Colliders, SizeChangesAtRunTimeTakeEffect) {
    BoxCollider2D* floor = Wall("Floor", {0, -0.5f}, {10, 1});
    Rigidbody2D* ball = Ball("Ball", {0, 0.5f}, 0.25f);
    ContactLog* log = Listen(ball);
    Step(100);
    ASSERT_NEAR(ball->position().y, 0.25f, 0.02f);
    ASSERT_FALSE(ball->IsAwake()) << "resting long enough to sleep";

    floor->SetSize({10, 2});  // top from 0 to 0.5
    EXPECT_NEAR(SurfaceBelow(3), 0.5f, 1e-4f) << "queries see the new size at once";
    Step(60);
    EXPECT_NEAR(ball->position().y, 0.75f, 0.03f) << "pushed up by the grown floor";
    auto* circle = ball->gameObject().GetComponent<CircleCollider2D>();
    circle->SetRadius(1.0f);
    Step(60);
    EXPECT_NEAR(ball->position().y, 1.5f, 0.03f) << "a bigger ball rests higher";
    EXPECT_EQ(log->Count("CollisionEnter"), 1) << "resizing keeps the contact going";
    EXPECT_EQ(log->Count("CollisionExit"), 0);

    Step(100);
    ASSERT_FALSE(ball->IsAwake());
    floor->SetSize({10, 0.5f});  // top at -0.25
    Step(100);
    EXPECT_NEAR(ball->position().y, 0.75f, 0.03f) << "the sleeping ball woke and settled lower";

    circle->SetOffset({0, 1});
    EXPECT_NEAR(circle->bounds().center().y, ball->position().y + 1, 1e-3f);
}

TEST_F(Colliders, TriggerGrowingOverARestingBodyReportsAnEntry) {
    BoxCollider2D* floor = Wall("Floor", {0, -0.5f}, {10, 1});
    Rigidbody2D* ball = Ball("Ball", {3, 0.3f}, 0.25f);
    BoxCollider2D* zone = Wall("Zone", {0, 1}, {1, 1});
    zone->SetIsTrigger(true);
    ContactLog* log = Listen(zone);
    Step(100);
    ASSERT_EQ(log->Count("TriggerEnter"), 0);
    zone->SetSize({8, 2});
    Step();
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    zone->SetSize({1, 1});
    Step();
    EXPECT_EQ(log->Count("TriggerExit"), 1);
    (void)floor, (void)ball;
}

// A figure's hit area bobs with its idle animation: the body under it still falls asleep, and the
// area follows the animation (a shot through where it is now is sensed).
TEST_F(Colliders, AnAnimatedTriggerLetsItsBodySleepAndStillSenses) {
    Wall("Floor", {0, -0.5f}, {10, 1});
    Rigidbody2D* figure = Crate("Figure", {0, 0.5f}, {0.5f, 1});
    GameObject* area = Object("Area", {0, 0.5f});
    area->transform().SetParent(&figure->transform());
    auto* zone = area->AddComponent<BoxCollider2D>();
    zone->SetSize({0.4f, 0.4f});
    zone->SetIsTrigger(true);
    ContactLog* log = Listen(zone);
    auto bob = [&](int frame) {
        area->transform().SetLocalPosition({0, 0.2f + 0.02f * static_cast<float>(frame % 20) / 20.0f});
    };
    for (int frame = 0; frame < 150; ++frame) {
        bob(frame);
        Step();
    }
    EXPECT_FALSE(figure->IsAwake()) << "its own animation does not keep the body awake";

    // A ball dropped through where the area is now, past its old place's top.
    area->transform().SetLocalPosition({0, 0.6f});
    Rigidbody2D* shot = Ball("Shot", {0, 3}, 0.05f, {0, -10});
    shot->SetGravityScale(0);
    bool sensed = false;
    for (int frame = 0; frame < 40 && !sensed; ++frame) {
        Step();
        sensed = log->Count("TriggerEnter") > 0;
    }
    EXPECT_TRUE(sensed) << "the area is sensed where the animation has put it";
}

// An animated collider is rebuilt every step and keeps joining the nearest body above it while
// bodies come and go and the tree changes around it.
TEST_F(Colliders, AnAnimatedColliderFollowsTheBodiesAboveIt) {
    Rigidbody2D* root = Crate("Root", {0, 5}, {1, 1});
    Rigidbody2D* other = Crate("Other", {5, 5}, {1, 1});
    for (Rigidbody2D* rb : {root, other}) rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* mid = Object("Mid", {0, 5});
    mid->transform().SetParent(&root->transform());
    GameObject* area = Object("Area", {0, 5});
    area->transform().SetParent(&mid->transform());
    auto* zone = area->AddComponent<BoxCollider2D>();
    zone->SetSize({0.2f, 0.2f});
    zone->SetIsTrigger(true);
    Rigidbody2D* midBody = nullptr;

    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<Rigidbody2D*()> expected;
    } cases[] = {
        {"at the start", [] {}, [&] { return root; }},
        {"a body added in between",
         [&] {
             midBody = mid->AddComponent<Rigidbody2D>();
             midBody->SetBodyType(RigidbodyType2D::Kinematic);
         },
         [&] { return midBody; }},
        {"that body disabled", [&] { midBody->SetEnabled(false); }, [&] { return root; }},
        {"and enabled again", [&] { midBody->SetEnabled(true); }, [&] { return midBody; }},
        {"and destroyed", [&] { runtime.Destroy(midBody); }, [&] { return root; }},
        {"moved under another body", [&] { area->transform().SetParent(&other->transform()); },
         [&] { return other; }},
        {"moved to the top", [&] { area->transform().SetParent(nullptr); },
         [] { return static_cast<Rigidbody2D*>(nullptr); }},
    };
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        for (int i = 0; i < 3; ++i, ++frame) {
            area->transform().SetLocalPosition({0.01f * static_cast<float>(frame % 7), 0});
            Step();
        }
        EXPECT_EQ(zone->attachedRigidbody(), c.expected());
    }
}

// Each shape type builds what it describes; the object's scale applies (a negative x mirrors).
TEST_F(Colliders, ShapesFollowTheirDescriptionAndTheObjectScale) {
    world->SetGravity({0, 0});
    // A vertical capsule 1 wide and 3 tall at x = 0.
    auto* capsule = Object("Capsule", {0, 0})->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    // An L-shaped concave outline at x = 10 (the notch is the upper right quarter).
    auto* outline = Object("L", {10, 0})->AddComponent<PolygonCollider2D>();
    outline->SetPoints({{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}});
    // A polyline at x = 20 rising to the right, then flat.
    auto* edge = Object("Edge", {20, 0})->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-2, -1}, {0, 1}, {2, 1}});
    // A box scaled 2 x 3 and mirrored, offset to the right of its object, at x = 30.
    GameObject* scaled = Object("Scaled", {30, 0});
    scaled->transform().SetLocalScale({-2, 3});
    auto* box = scaled->AddComponent<BoxCollider2D>();
    box->SetOffset({1, 0});

    struct Probe {
        const char* what;
        float x, expectedTop;
    };
    const Probe probes[] = {
        {"capsule top", 0, 1.5f},
        {"capsule shoulder (round end)", 0.4f, 1.0f + 0.3f},
        {"L high part", 9.5f, 1.0f},
        {"L notch", 10.5f, 0.0f},
        {"edge slope", 19.0f, 0.0f},
        {"edge flat", 21.0f, 1.0f},
        {"mirrored box, left of its object", 28.0f, 1.5f},
        {"nothing right of the mirrored object", 31.5f, -100.0f},
    };
    for (const Probe& p : probes) EXPECT_NEAR(SurfaceBelow(p.x), p.expectedTop, 0.02f) << p.what;
    EXPECT_EQ(outline->shapeCount(), 2) << "a concave outline is split into convex pieces";
    EXPECT_EQ(edge->shapeCount(), 2);

    // A self-crossing outline builds nothing and says so.
    LogCapture capture;
    outline->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    Physics2D::SyncTransforms();
    EXPECT_EQ(outline->shapeCount(), 0);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning, "PolygonCollider2D on 'L': the outline is not a simple polygon; it has no shape"));
}

// Bounciness mixes as the larger of the two materials: a bouncy ball dropped on a dull floor
// comes back up near its height; a dull one stays down.
TEST_F(Colliders, MaterialsSetBounceAndFriction) {
    struct Case {
        float ballBounce, floorBounce;
        bool bounces;
    };
    const Case cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ballBounce << " on " << c.floorBounce);
        BoxCollider2D* floor = Wall("Floor", {x, -0.5f}, {4, 1});
        floor->SetSharedMaterial({0.4f, c.floorBounce});
        Rigidbody2D* ball = Ball("Ball", {x, 2}, 0.25f);
        ball->gameObject().GetComponent<CircleCollider2D>()->SetSharedMaterial({0.4f, c.ballBounce});
        float peak = 0;
        ContactLog* log = Listen(ball);
        ASSERT_TRUE(StepUntil([&] { return log->Count("CollisionEnter") > 0; }));
        for (int i = 0; i < 60; ++i) {
            Step();
            peak = std::max(peak, ball->position().y);
        }
        if (c.bounces) {
            EXPECT_GT(peak, 1.8f);
        } else {
            EXPECT_LT(peak, 0.3f);
        }
        x += 10;
    }

    // Friction: a box sliding on a floor stops on a rough one and keeps going on ice.
    for (float friction : {0.0f, 1.0f}) {
        BoxCollider2D* floor = Wall("Ground", {0, -20.5f}, {100, 1});
        floor->SetSharedMaterial({friction, 0});
        Rigidbody2D* box = Crate("Slider", {0, -19.5f}, {1, 1});
        box->gameObject().GetComponent<BoxCollider2D>()->SetSharedMaterial({friction, 0});
        box->SetVelocity({5, 0});
        Step(50);
        EXPECT_NEAR(box->velocity().x, friction == 0 ? 5.0f : 0.0f, 0.05f) << "friction " << friction;
        runtime.Destroy(&floor->gameObject());
        runtime.Destroy(&box->gameObject());
        Step();
    }
}

// Bodies and colliders come from templates with their fields, layer names and materials.
TEST_F(Colliders, BodiesLoadFromTemplates) {
    ASSERT_TRUE(PhysicsLayers::SetName(8, "Bullet"));
    auto tpl = Templates::Parse(R"({
        "name": "Bullet", "layer": "Bullet", "position": [0, 3],
        "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.5, "collisionDetectionMode": 1},
            {"type": "CircleCollider2D", "radius": 0.1, "sharedMaterial": {"friction": 0, "bounciness": 1}}
        ],
        "children": [
            {"name": "Sensor", "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]}]}
        ]
    })",
                                "Prefabs/TestBullet");
    ASSERT_TRUE(tpl);
    LogCapture capture;
    GameObject* bullet = Templates::Instantiate(*tpl);
    ASSERT_TRUE(bullet);
    for (const LogLine& line : capture.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    auto* rb = bullet->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(bullet->layer, 8);
    EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(bullet->GetComponent<CircleCollider2D>()->sharedMaterial().bounciness, 1.0f);
    rb->SetVelocity({25, 0});
    Wall("Wall", {3, 3}, {0.05f, 4});
    Step();
    EXPECT_FLOAT_EQ(rb->mass(), 0.5f);
    auto* sensor = bullet->transform().Find("Sensor")->gameObject().GetComponent<BoxCollider2D>();
    EXPECT_EQ(sensor->attachedRigidbody(), rb) << "a child's collider joins the parent's body";
    StepUntil([&] { return rb->velocity().x < 0; }, 20);
    EXPECT_NEAR(rb->velocity().x, -25.0f, 0.1f) << "bounced off the thin wall without slowing";
    EXPECT_NEAR(rb->position().y, 3.0f, 1e-4f) << "no gravity";
}
