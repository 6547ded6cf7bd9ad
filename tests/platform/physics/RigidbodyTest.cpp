#include <gtest/gtest.h>

#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace vk;
using namespace vk::physics_test;

namespace {
struct Rigidbodies : PhysicsTest {};
}  // namespace

TEST_F(Rigidbodies, GravityDefaultsToEarthAndScalesPerBody) {
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    struct Case {
        float scale;
    };
    const Case cases[] = {{1}, {0}, {2}, {-0.5f}};
    float x = 0;
    for (const Case& c : cases) {
        Rigidbody2D* ball = Ball("Ball", {x, 0}, 0.1f);
        ball->SetGravityScale(c.scale);
        Step(50);  // one second
        EXPECT_NEAR(ball->velocity().y, -9.81f * c.scale, 0.01f) << "scale " << c.scale;
        EXPECT_NEAR(ball->transform().position().y, ball->position().y, 1e-5f) << "the transform follows";
        x += 5;
    }
}

// A force acts for the next physics step only; an impulse changes the momentum at once.
TEST_F(Rigidbodies, ForceLastsOneStepAndImpulseIsImmediate) {
    world->SetGravity({0, 0});
    Rigidbody2D* pushed = Ball("Pushed", {0, 0}, 0.1f);
    Rigidbody2D* kicked = Ball("Kicked", {0, 5}, 0.1f);
    pushed->SetMass(2);
    kicked->SetMass(2);
    Step();
    pushed->AddForce({10, 0});
    kicked->AddForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(kicked->velocity().x, 5.0f, 1e-5f) << "impulse / mass, before any step";
    EXPECT_EQ(pushed->velocity().x, 0.0f);
    Step();
    EXPECT_NEAR(pushed->velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
    Step(10);
    EXPECT_NEAR(pushed->velocity().x, 0.1f, 1e-5f) << "the force did not keep acting";
    EXPECT_NEAR(kicked->velocity().x, 5.0f, 1e-5f);

    // Forces given inside FixedUpdate act on that step (the area forces of props work this way).
    struct Thruster final : Component {
        Rigidbody2D* body = nullptr;
        void FixedUpdate() override { body->AddForce({0, 4}); }
    };
    auto* thruster = pushed->gameObject().AddComponent<Thruster>();
    thruster->body = pushed;
    Step(50);
    EXPECT_NEAR(pushed->velocity().y, 4.0f / 2.0f, 1e-3f) << "a steady force for one second";
}

TEST_F(Rigidbodies, AnImpulseOnABodyMadeThisFrameUsesItsOwnMass) {
    // As a template builds it: settings first, the body and its shape when the object comes alive.
    world->SetGravity({0, 0});
    GameObject* o = Object("Fresh", {0, 0}, 0.0f, 0);
    o->SetActive(false);
    auto* fresh = o->AddComponent<Rigidbody2D>();
    fresh->SetMass(0.5f);
    o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    o->SetActive(true);
    fresh->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(fresh->velocity().x, 4.0f, 1e-4f);
    Step();
    EXPECT_NEAR(fresh->velocity().x, 4.0f, 1e-4f);
}

TEST_F(Rigidbodies, MassAndAutomaticMass) {
    Rigidbody2D* box = Crate("Box", {0, 0}, {2, 1});
    Step();
    EXPECT_FLOAT_EQ(box->mass(), 1.0f) << "the mass is set directly by default";
    const float inertiaAtOne = box->inertia();
    box->SetMass(10);
    Step();
    EXPECT_FLOAT_EQ(box->mass(), 10.0f);
    EXPECT_NEAR(box->inertia(), inertiaAtOne * 10, 1e-3f) << "the inertia scales with the mass";
    box->gameObject().GetComponent<BoxCollider2D>()->SetDensity(3);
    box->SetUseAutoMass(true);
    Step();
    EXPECT_NEAR(box->mass(), 2 * 1 * 3, 0.05f) << "area x density";
    box->SetMass(5);
    EXPECT_FALSE(box->useAutoMass());
    Step();
    EXPECT_FLOAT_EQ(box->mass(), 5.0f);
}

// Kinematic bodies move by their velocity only and push dynamic ones; static ones never move; a
// body that is not simulated keeps its state and takes no part until it is again.
TEST_F(Rigidbodies, BodyTypesAndTheSimulatedFlag) {
    Rigidbody2D* platform = Crate("Platform", {0, 0}, {4, 0.5f});
    platform->SetBodyType(RigidbodyType2D::Kinematic);
    platform->SetVelocity({0, 1});
    Rigidbody2D* rider = Ball("Rider", {0, 0.5f}, 0.25f);
    Rigidbody2D* statue = Crate("Statue", {10, 0}, {1, 1});
    statue->SetBodyType(RigidbodyType2D::Static);
    Step(50);
    EXPECT_NEAR(platform->position().y, 1.0f, 1e-3f) << "no gravity on a kinematic body";
    EXPECT_NEAR(platform->velocity().y, 1.0f, 1e-5f);
    EXPECT_NEAR(rider->position().y, 1.5f, 0.05f) << "carried up";
    EXPECT_EQ(statue->position(), Vector2(10, 0));

    Rigidbody2D* ghost = Ball("Ghost", {20, 0}, 0.25f, {3, 0});
    Step();
    ghost->SetSimulated(false);
    const Vector2 held = ghost->position();
    Step(20);
    EXPECT_EQ(ghost->position(), held) << "frozen while not simulated";
    ghost->SetSimulated(true);
    Step();
    EXPECT_NEAR(ghost->velocity().x, 3.0f, 1e-4f) << "keeps its velocity";
    EXPECT_GT(ghost->position().x, held.x);

    // Switching a settled body from kinematic to dynamic lets gravity act on it.
    platform->SetVelocity({0, 0});
    platform->SetIsKinematic(false);
    Step(10);
    EXPECT_LT(platform->velocity().y, -1.0f);
}

TEST_F(Rigidbodies, TransformAndBodyStayInStep) {
    world->SetGravity({0, 0});
    Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.25f, {1, 0});
    ball->SetAngularDrag(0);
    ball->SetAngularVelocity(90);
    Step(50);
    EXPECT_NEAR(ball->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(ball->transform().rotation(), 90.0f, 0.05f);
    EXPECT_NEAR(ball->angularVelocity(), 90.0f, 1e-3f);
    // A script moving the transform teleports the body before the next step.
    ball->transform().SetPosition({5, 5});
    Step();
    EXPECT_NEAR(ball->position().x, 5.02f, 1e-3f);
    EXPECT_NEAR(ball->position().y, 5.0f, 1e-4f);
    ball->SetPosition({-3, 0});
    EXPECT_EQ(ball->transform().position(), Vector2(-3, 0));
    // MovePosition moves there within one step and keeps the body's own velocity.
    ball->MovePosition({-2, 1});
    Step();
    EXPECT_NEAR(ball->position().x, -2.0f, 1e-3f);
    EXPECT_NEAR(ball->position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(ball->velocity().x, 1.0f, 1e-3f);
}

// An area force ("gravity field") acts on dynamic bodies inside its trigger, filtered by layer.
TEST_F(Rigidbodies, AreaEffectorPushesBodiesInsideItsArea) {
    GameObject* field = Object("Field", {0, 0});
    auto* area = field->AddComponent<BoxCollider2D>();
    area->SetSize({4, 20});
    area->SetIsTrigger(true);
    auto* effector = field->AddComponent<AreaEffector2D>();
    effector->forceAngle = 90;
    effector->forceMagnitude = 2 * 9.81f;  // exactly holds a body of mass 2 against gravity
    effector->colliderMask = ~(1 << 4);
    Rigidbody2D* floating = Ball("Floating", {0, 0}, 0.25f);
    floating->SetMass(2);
    Rigidbody2D* ignored = Ball("Ignored", {1, 0}, 0.25f, {}, 4);
    Rigidbody2D* outside = Ball("Outside", {5, 0}, 0.25f);
    Step(50);
    EXPECT_NEAR(floating->velocity().y, 0.0f, 0.3f) << "the field cancels gravity";
    EXPECT_NEAR(ignored->velocity().y, -9.81f, 0.05f) << "its layer is not in the mask";
    EXPECT_NEAR(outside->velocity().y, -9.81f, 0.05f);
    // Turned by the object's rotation unless the angle is global.
    field->transform().SetRotation(-90);
    Step(10);
    EXPECT_GT(floating->velocity().x, 0.5f) << "90 degrees from a right axis that now points down";
}
