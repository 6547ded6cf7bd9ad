#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace vk;
using namespace vk::physics_test;

namespace {

struct ContactCallbacks : PhysicsTest {
    void SetUp() override { world->SetGravity({0, 0}); }
};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace

// A ball flying into a wall at several headings: one enter and one exit on each side, the
// normal points from the other collider to the receiver, and the relative velocity is the one
// the bodies had when they met (the bounce has already reversed the ball when callbacks run).
TEST_F(ContactCallbacks, BallBouncingOffWallReportsOneEnterWithImpactNormalAndSpeed) {
    struct Case {
        Vector2 velocity;
    };
    const Case cases[] = {{{10, 0}}, {{10, 5}}, {{6, -8}}, {{30, 0}}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "velocity " << c.velocity.x << "," << c.velocity.y);
        BoxCollider2D* wall = Wall("Wall", {3, y}, {1, 40});
        Rigidbody2D* ball = Ball("Ball", {0, y}, 0.25f, c.velocity);
        ball->gameObject().GetComponent<CircleCollider2D>()->SetSharedMaterial({0.0f, 1.0f});
        ContactLog* ballLog = Listen(ball);
        ContactLog* wallLog = Listen(wall);

        ASSERT_TRUE(StepUntil([&] { return ballLog->Count("CollisionExit") > 0; }, 200));
        Step(10);
        EXPECT_EQ(ballLog->Count("CollisionEnter"), 1);
        EXPECT_EQ(ballLog->Count("CollisionExit"), 1);
        EXPECT_EQ(wallLog->Count("CollisionEnter"), 1);
        EXPECT_EQ(wallLog->Count("CollisionExit"), 1);

        const Heard& ballHit = *ballLog->First("CollisionEnter");
        const Heard& wallHit = *wallLog->First("CollisionEnter");
        EXPECT_EQ(ballHit.other, "Wall");
        EXPECT_EQ(wallHit.other, "Ball");
        ASSERT_GE(ballHit.contactCount, 1);
        ExpectNear(ballHit.normal, {-1, 0}, 1e-3f, "the ball's normal points from the wall to the ball");
        ExpectNear(wallHit.normal, {1, 0}, 1e-3f, "the wall's normal points from the ball to the wall");
        // The relative velocity is the other's minus the receiver's, measured before the bounce.
        ExpectNear(ballHit.relativeVelocity, -c.velocity, 0.05f, "ball");
        ExpectNear(wallHit.relativeVelocity, c.velocity, 0.05f, "wall");
        EXPECT_NEAR(ballHit.point.x, 2.5f, 0.05f) << "the contact point lies on the wall's face";
        EXPECT_GT(Vector2::Dot(ballHit.relativeVelocity, ballHit.normal), 0) << "approaching";
        // The bounce itself happened: the ball now moves away from the wall.
        EXPECT_LT(ball->velocity().x, 0);

        runtime.Destroy(&wall->gameObject());
        runtime.Destroy(&ball->gameObject());
        Step();
        y += 100;
    }
}

// Under gravity the impact speed is the falling speed, not what is left after the floor stopped it.
TEST_F(ContactCallbacks, RelativeSpeedOfALandingIsTheFallingSpeed) {
    world->SetGravity({0, -9.81f});
    BoxCollider2D* floor = Wall("Floor", {0, -0.5f}, {20, 1});
    Rigidbody2D* ball = Ball("Ball", {0, 5.25f}, 0.25f);
    ContactLog* log = Listen(ball);
    Listen(floor);
    ASSERT_TRUE(StepUntil([&] { return log->Count("CollisionEnter") > 0; }));
    const Heard& hit = *log->First("CollisionEnter");
    const float fallSpeed = std::sqrt(2.0f * 9.81f * 5.0f);
    EXPECT_NEAR(hit.relativeVelocity.Magnitude(), fallSpeed, 0.5f);
    ExpectNear(hit.normal, {0, 1}, 1e-3f, "a ball landing on a floor sees the floor's up");
    EXPECT_NEAR(ball->velocity().y, 0.0f, 1.0f) << "the floor has stopped the ball by now";
    Step(50);
    EXPECT_EQ(log->Count("CollisionEnter"), 1) << "resting on the floor is one contact";
    EXPECT_GT(log->Count("CollisionStay"), 0);
    EXPECT_EQ(log->Count("CollisionExit"), 0);
}

// A trigger reports each entry and each exit once, and never pushes.
TEST_F(ContactCallbacks, TriggerFiresOncePerEntryAndExit) {
    BoxCollider2D* area = Wall("Area", {3, 0}, {1, 1});
    area->SetIsTrigger(true);
    Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.2f, {10, 0});
    ContactLog* areaLog = Listen(area);
    ContactLog* ballLog = Listen(ball);

    ASSERT_TRUE(StepUntil([&] { return areaLog->Count("TriggerExit") == 1; }, 100));
    EXPECT_EQ(areaLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(ballLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(ballLog->Count("TriggerExit"), 1);
    EXPECT_GT(areaLog->Count("TriggerStay"), 0);
    EXPECT_EQ(areaLog->Count("CollisionEnter"), 0) << "a trigger is not a collision";
    EXPECT_NEAR(ball->velocity().x, 10.0f, 1e-4f) << "a trigger does not slow what passes";
    EXPECT_EQ(areaLog->First("TriggerEnter")->other, "Ball");

    // Coming back is a second entry.
    ball->SetVelocity({-10, 0});
    ASSERT_TRUE(StepUntil([&] { return areaLog->Count("TriggerExit") == 2; }, 100));
    EXPECT_EQ(areaLog->Count("TriggerEnter"), 2);
    Step(20);
    EXPECT_EQ(areaLog->Count("TriggerEnter"), 2);
    EXPECT_EQ(areaLog->Count("TriggerExit"), 2);
}

// A concave trigger is several Box2D shapes; crossing the seam between them is still one stay in
// one area, not a new entry.
TEST_F(ContactCallbacks, MultiShapeTriggerCountsAsOneArea) {
    auto* area = Object("Bracket", {3, 0})->AddComponent<PolygonCollider2D>();
    area->SetPoints({{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}});
    area->SetIsTrigger(true);
    Rigidbody2D* ball = Ball("Ball", {0, -0.1f}, 0.2f, {5, 0});
    ContactLog* log = Listen(area);
    Step(60);
    ASSERT_GE(area->shapeCount(), 2);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
    (void)ball;
}

// A trigger on a body's child object reports to the child and to the body's object.
TEST_F(ContactCallbacks, ChildColliderReportsToItsObjectAndTheBodyObject) {
    Rigidbody2D* enemy = Ball("Enemy", {3, 0}, 0.3f);
    enemy->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* hitArea = runtime.CreateObject("HitArea", &enemy->transform());
    auto* sensor = hitArea->AddComponent<BoxCollider2D>();
    sensor->SetSize({2, 2});
    sensor->SetIsTrigger(true);
    ContactLog* areaLog = Listen(sensor);
    ContactLog* enemyLog = Listen(enemy);
    Rigidbody2D* bullet = Ball("Bullet", {0, 0}, 0.1f, {10, 0});
    ASSERT_TRUE(StepUntil([&] { return areaLog->Count("TriggerEnter") > 0; }, 50));
    EXPECT_EQ(sensor->attachedRigidbody(), enemy);
    EXPECT_EQ(enemyLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(areaLog->First("TriggerEnter")->other, "Bullet");
    (void)bullet;
}

// The layer matrix has 32 layers, beyond Box2D's own 16 category bits, and can change at run time.
TEST_F(ContactCallbacks, LayerMatrixDisablesContacts) {
    world->SetGravity({0, -9.81f});
    struct Case {
        int ballLayer, floorLayer;
        bool ignore;
    };
    const Case cases[] = {{8, 9, true},    {8, 9, false},  {20, 31, true},
                          {20, 31, false}, {31, 31, true}, {0, 17, true}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.ballLayer << " vs " << c.floorLayer << (c.ignore ? " ignored" : ""));
        world->IgnoreLayerCollision(c.ballLayer, c.floorLayer, c.ignore);
        EXPECT_EQ(world->GetIgnoreLayerCollision(c.floorLayer, c.ballLayer), c.ignore)
            << "the matrix is symmetric";
        BoxCollider2D* floor = Wall("Floor", {x, -0.5f}, {2, 1}, 0, c.floorLayer);
        Rigidbody2D* ball = Ball("Ball", {x, 1}, 0.25f, {}, c.ballLayer);
        ContactLog* log = Listen(ball);
        Step(60);
        if (c.ignore) {
            EXPECT_LT(ball->position().y, -2.0f) << "fell through";
            EXPECT_TRUE(log->heard.empty());
        } else {
            EXPECT_NEAR(ball->position().y, 0.25f, 0.05f) << "rests on the floor";
            EXPECT_EQ(log->Count("CollisionEnter"), 1);
        }
        world->IgnoreLayerCollision(c.ballLayer, c.floorLayer, false);
        runtime.Destroy(&floor->gameObject());
        runtime.Destroy(&ball->gameObject());
        Step();
        x += 10;
    }
}

TEST_F(ContactCallbacks, IgnoringLayersWhileTouchingEndsTheContact) {
    world->SetGravity({0, -9.81f});
    BoxCollider2D* floor = Wall("Floor", {0, -0.5f}, {4, 1}, 0, 3);
    Rigidbody2D* ball = Ball("Ball", {0, 0.3f}, 0.25f, {}, 5);
    ContactLog* log = Listen(ball);
    Step(100);  // long enough to fall asleep
    ASSERT_EQ(log->Count("CollisionEnter"), 1);
    world->IgnoreLayerCollision(3, 5);
    Step();
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    Step(30);
    EXPECT_LT(ball->position().y, -0.5f) << "the ball falls through once the layers ignore each other";

    // Moving an object to another layer refilters it too.
    world->IgnoreLayerCollision(3, 5, false);
    Rigidbody2D* other = Ball("Other", {5, 0.3f}, 0.25f, {}, 5);
    Wall("Floor2", {5, -0.5f}, {4, 1}, 0, 3);
    world->IgnoreLayerCollision(3, 6);
    Step(30);
    EXPECT_NEAR(other->position().y, 0.25f, 0.05f);
    other->gameObject().layer = 6;
    Step(30);
    EXPECT_LT(other->position().y, -0.5f);
    (void)floor;
}

// Handlers may destroy and create bodies. A body destroyed in a handler stops taking part in
// physics at once: it neither pushes nor is reported again in the later steps of the frame.
TEST_F(ContactCallbacks, DestroyingABodyInsideItsCallbackIsSafe) {
    BoxCollider2D* right = Wall("Right", {1.2f, 0}, {0.2f, 4});
    BoxCollider2D* left = Wall("Left", {-0.8f, 0}, {0.2f, 4});
    Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.1f, {20, 0});
    ball->gameObject().GetComponent<CircleCollider2D>()->SetSharedMaterial({0.0f, 1.0f});
    ContactLog* ballLog = Listen(ball);
    ContactLog* rightLog = Listen(right);
    ContactLog* leftLog = Listen(left);
    Ref<GameObject> spawned;
    int ballEnters = 0;
    ballLog->onHeard = [&](const std::string& what, GameObject&) {
        if (what != "CollisionEnter") return;
        ++ballEnters;
        runtime.Destroy(&ball->gameObject());
        Rigidbody2D* shard = Ball("Shard", {0, 1.5f}, 0.1f, {0, -5});
        spawned = shard->gameObject().ref();
    };
    Ref<GameObject> ballRef = ball->gameObject().ref();
    // One long frame: several physics steps, the bounce back would reach the left wall within it.
    runtime.Tick(0.3f);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(ballEnters, 1) << "the destroyed ball heard nothing more";
    EXPECT_EQ(rightLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(leftLog->Count("CollisionEnter"), 0) << "a destroyed ball hit nothing more";
    ASSERT_TRUE(spawned);
    Step(5);
    EXPECT_LT(spawned->transform().position().y, 1.4f) << "a body made in a handler simulates";
}

TEST_F(ContactCallbacks, DestroyingTheOtherBodyInACallbackEndsItsContacts) {
    world->SetGravity({0, -9.81f});
    BoxCollider2D* floor = Wall("Floor", {0, -0.5f}, {10, 1});
    Rigidbody2D* a = Ball("A", {0, 0.3f}, 0.25f);
    Rigidbody2D* b = Ball("B", {2, 0.3f}, 0.25f);
    ContactLog* floorLog = Listen(floor);
    floorLog->onHeard = [&](const std::string& what, GameObject& other) {
        if (what == "CollisionEnter" && other.name == "A") runtime.Destroy(&other);
    };
    Step(10);
    EXPECT_EQ(floorLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(floorLog->Count("CollisionExit"), 1) << "A's contact ended when A went";
    const Heard* exit = floorLog->First("CollisionExit");
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->other, "A");
    Step(10);
    EXPECT_EQ(floorLog->Count("CollisionExit"), 1);
    EXPECT_NEAR(b->position().y, 0.25f, 0.05f);
    (void)a;
}

TEST_F(ContactCallbacks, DisablingAColliderEndsItsContactsWithAnExit) {
    world->SetGravity({0, -9.81f});
    BoxCollider2D* floor = Wall("Floor", {0, -0.5f}, {10, 1});
    Rigidbody2D* ball = Ball("Ball", {0, 0.3f}, 0.25f);
    ContactLog* log = Listen(ball);
    Step(100);
    ASSERT_EQ(log->Count("CollisionEnter"), 1);
    floor->SetEnabled(false);
    Step();
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    Step(60);
    EXPECT_LT(ball->position().y, -3.0f) << "the sleeping ball woke and fell";
    floor->SetEnabled(true);
    Step(5);
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
}

// Moving a body in a handler (a cannon taking a bullet) takes effect on the next step.
TEST_F(ContactCallbacks, MovingABodyInsideACallbackTeleportsIt) {
    BoxCollider2D* area = Wall("Cannon", {3, 0}, {1, 1});
    area->SetIsTrigger(true);
    Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.2f, {10, 0});
    ContactLog* log = Listen(area);
    log->onHeard = [&](const std::string& what, GameObject& other) {
        if (what != "TriggerEnter") return;
        other.transform().SetPosition({0, 10});
        other.GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
    };
    ASSERT_TRUE(StepUntil([&] { return log->Count("TriggerEnter") > 0; }, 50));
    Step();
    EXPECT_NEAR(ball->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(ball->position().y, 10.02f, 1e-3f);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
}

TEST_F(ContactCallbacks, IsTouchingFollowsTheContact) {
    world->SetGravity({0, -9.81f});
    BoxCollider2D* floor = Wall("Floor", {0, -0.5f}, {10, 1});
    Rigidbody2D* ball = Ball("Ball", {0, 2}, 0.25f);
    auto* circle = ball->gameObject().GetComponent<CircleCollider2D>();
    EXPECT_FALSE(circle->IsTouching(*floor));
    Step(60);
    EXPECT_TRUE(circle->IsTouching(*floor));
    EXPECT_TRUE(floor->IsTouching(*circle));
}

// Contact bookkeeping must not keep a destroyed object alive: its handles read empty after the
// frame even when no physics step follows (a paused game), and the other side still hears the exit.
TEST_F(ContactCallbacks, DestroyedTouchingObjectIsReleasedAtTheEndOfTheFrame) {
    world->SetGravity({0, -9.81f});
    BoxCollider2D* floor = Wall("Floor", {0, -0.5f}, {10, 1});
    Rigidbody2D* ball = Ball("Ball", {0, 0.3f}, 0.25f);
    ContactLog* floorLog = Listen(floor);
    Step(10);
    ASSERT_EQ(floorLog->Count("CollisionEnter"), 1);
    Ref<GameObject> ballRef = ball->gameObject().ref();
    Ref<Rigidbody2D> bodyRef = Ref<Rigidbody2D>::From(ball);
    runtime.time().timeScale = 0.0f;
    runtime.Destroy(&ball->gameObject());
    runtime.Tick(0.02f);
    EXPECT_FALSE(ballRef);
    EXPECT_FALSE(bodyRef);
    EXPECT_EQ(floorLog->Count("CollisionExit"), 1);
    EXPECT_EQ(floorLog->First("CollisionExit")->other, "Ball");
    runtime.time().timeScale = 1.0f;
    Step(5);
    EXPECT_EQ(floorLog->Count("CollisionExit"), 1);
    EXPECT_EQ(world->contacts().pairCount(), 0u);
}

// A resting contact nobody listened to is heard by a listener added later, and its stays stop
// with the listener gone.
TEST_F(ContactCallbacks, AListenerAddedToARestingContactHearsItsStays) {
    Wall("Floor", {0, -0.5f}, {10, 1});
    Rigidbody2D* crate = Crate("Crate", {0, 0.45f}, {1, 1});
    crate->SetDrag(0);
    Step(10);
    ASSERT_TRUE(crate->IsAwake());
    ContactLog* log = Listen(crate);
    Step(3);
    EXPECT_EQ(log->Count("CollisionStay"), 3);
    runtime.Destroy(log);
    Step(2);
    ContactLog* again = Listen(crate);
    Step(2);
    EXPECT_EQ(again->Count("CollisionStay"), 2);
}
