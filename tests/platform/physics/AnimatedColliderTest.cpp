// Colliders that follow an animation on a moving figure: they are reshaped every step, and the
// shortcuts taken for that (Box2D's box set-up, the centre of mass settled when read, the boxes of
// awake bodies left to the step) must still give the shapes, centres and contacts they describe.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace vk;
using namespace vk::physics_test;

namespace {
struct AnimatedColliders : PhysicsTest {
    // A figure standing still in the air (no gravity) with a box on a child object.
    struct Figure {
        Rigidbody2D* body;
        GameObject* part;
        BoxCollider2D* box;
    };
    Figure MakeFigure(const std::string& name, Vector2 at, Vector2 boxSize) {
        Rigidbody2D* body = Crate(name, at, {0.5f, 1.8f});
        body->SetGravityScale(0);
        GameObject* part = runtime.CreateObject(name + "Part", &body->transform());
        auto* box = part->AddComponent<BoxCollider2D>();
        box->SetSize(boxSize);
        return {body, part, box};
    }
};

// The world corners of a box collider, as its transform places them.
void WorldCorners(const BoxCollider2D& box, Vector2 out[4]) {
    const Affine2& m = box.transform().World();
    const Vector2 h = box.size() * 0.5f, o = box.offset();
    const Vector2 local[4] = {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y},
                              o + Vector2{-h.x, h.y}};
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(local[i]);
}

// Every built corner is one of the expected corners, the outline runs counter-clockwise with unit
// outward normals, and the centroid is the middle.
void ExpectRectangle(const BoxCollider2D& box) {
    ASSERT_EQ(box.shapeCount(), 1);
    const b2Fixture* f = box.fixtures().front();
    ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_polygon);
    const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
    ASSERT_EQ(poly->m_count, 4);
    const b2Transform& xf = f->GetBody()->GetTransform();
    Vector2 want[4];
    WorldCorners(box, want);
    Vector2 middle{};
    for (const Vector2& w : want) middle = middle + w * 0.25f;
    for (int i = 0; i < 4; ++i) {
        const b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
        float nearest = 1e9f;
        for (const Vector2& w : want) nearest = std::fmin(nearest, std::hypot(v.x - w.x, v.y - w.y));
        EXPECT_LT(nearest, 1e-4f) << "corner " << i << " at (" << v.x << ", " << v.y << ")";
        const b2Vec2 next = poly->m_vertices[(i + 1) % 4];
        EXPECT_GT(b2Cross(next - poly->m_vertices[i], poly->m_vertices[(i + 2) % 4] - next), 0)
            << "turns left";
        EXPECT_NEAR(poly->m_normals[i].Length(), 1.0f, 1e-5f);
        EXPECT_NEAR(b2Dot(poly->m_normals[i], next - poly->m_vertices[i]), 0.0f, 1e-5f);
        EXPECT_LT(b2Dot(poly->m_normals[i], poly->m_centroid - poly->m_vertices[i]), 0) << "points out";
    }
    const b2Vec2 c = b2Mul(xf, poly->m_centroid);
    EXPECT_NEAR(c.x, middle.x, 1e-4f);
    EXPECT_NEAR(c.y, middle.y, 1e-4f);
}
}  // namespace

// However the part is turned, scaled or mirrored between steps, its box is the rectangle (or, in
// a sheared frame, the parallelogram) its transform makes of it.
TEST_F(AnimatedColliders, AMovingBoxIsAlwaysTheShapeItsTransformMakes) {
    world->SetGravity({0, 0});
    Figure figure = MakeFigure("Figure", {1, 2}, {0.4f, 0.7f});
    figure.box->SetOffset({0.1f, -0.05f});
    GameObject* joint = runtime.CreateObject("Joint", &figure.body->transform());
    figure.part->transform().SetParent(&joint->transform(), false);
    Step();
    struct Pose {
        const char* what;
        Vector2 jointScale;
        float partRotation;
        Vector2 partScale;
    } poses[] = {
        {"turned a little", {1, 1}, 3, {1, 1}},
        {"turned a quarter", {1, 1}, 90, {1, 1}},
        {"scaled", {1, 1}, 20, {2, 0.5f}},
        {"mirrored", {1, 1}, -35, {-1, 1}},
        {"mirrored and scaled", {1, 1}, 170, {-1.5f, 0.8f}},
        {"sheared by a stretched parent", {2, 1}, 30, {1, 1}},
        {"back to rest", {1, 1}, 0, {1, 1}},
    };
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.what);
        joint->transform().SetLocalScale(p.jointScale);
        figure.part->transform().SetLocalRotation(p.partRotation);
        figure.part->transform().SetLocalScale(p.partScale);
        figure.part->transform().SetLocalPosition({0.05f, 0.3f});
        Step();
        ExpectRectangle(*figure.box);
    }
}

// Moving parts shift a figure's centre of mass; one whose rotation is frozen and whose mass is
// set has it settled when something asks, and answers as a figure built in that pose would.
TEST_F(AnimatedColliders, TheCentreOfMassFollowsMovedPartsWhenRead) {
    world->SetGravity({0, 0});
    struct Case {
        const char* what;
        bool freeze;
        bool autoMass;
    } cases[] = {
        {"rotation frozen, mass set", true, false},
        {"rotation frozen, mass from density", true, true},
        {"free to turn, mass set", false, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Figure moved = MakeFigure(std::string("Moved") + c.what, {x, 0}, {1, 1});
        Figure built = MakeFigure(std::string("Built") + c.what, {x, 10}, {1, 1});
        built.part->transform().SetLocalPosition({0.9f, 0.6f});
        for (Figure* f : {&moved, &built}) {
            f->body->SetFreezeRotation(c.freeze);
            if (c.autoMass)
                f->body->SetUseAutoMass(true);
            else
                f->body->SetMass(3);
        }
        for (int i = 1; i <= 10; ++i) {
            moved.part->transform().SetLocalPosition(
                {0.09f * static_cast<float>(i), 0.06f * static_cast<float>(i)});
            Step();
        }
        const Vector2 a = moved.body->worldCenterOfMass() - moved.body->position();
        const Vector2 b = built.body->worldCenterOfMass() - built.body->position();
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_GT(a.x, 0.1f) << "the part pulled the centre its way";
        EXPECT_NEAR(moved.body->mass(), built.body->mass(), 1e-5f);
        x += 5;
    }
}

// A part moved far in one go, on a body that is awake, is found where it now is: by a query before
// the next step, and by the contacts of the steps after it.
TEST_F(AnimatedColliders, APartMovedFarIsFoundByQueriesAndContacts) {
    world->SetGravity({0, 0});
    Figure figure = MakeFigure("Figure", {0, 0}, {0.3f, 0.3f});
    figure.part->transform().SetLocalPosition({0, 0.5f});
    Wall("Floor", {0, -20}, {4, 1});
    auto* zone = Wall("Zone", {3, 0.5f}, {0.5f, 0.5f});
    zone->SetIsTrigger(true);
    ContactLog* log = Listen(zone);
    Step(3);
    ASSERT_TRUE(figure.body->IsAwake());

    figure.part->transform().SetLocalPosition({3, 0.5f});  // far past the box Box2D kept for it
    Step();
    const std::vector<Collider2D*> there = Physics2D::OverlapCircleAll({3, 0.5f}, 0.01f);
    EXPECT_NE(std::find(there.begin(), there.end(), figure.box), there.end()) << "a query finds the part";
    EXPECT_TRUE(figure.box->bounds().Contains({3, 0.5f}));
    bool entered = false;
    for (int i = 0; i < 3 && !entered; ++i) {
        Step();
        entered = log->Count("TriggerEnter") > 0;
    }
    EXPECT_TRUE(entered) << "the moved part reached the zone";

    // Moved again between steps: a query right away finds it in its new place.
    figure.part->transform().SetLocalPosition({-3, 0.5f});
    RaycastHit2D hit = Physics2D::Raycast({-3, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, figure.box);
    EXPECT_NEAR(hit.point.y, 0.65f, 1e-3f);
    Step(2);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
}
