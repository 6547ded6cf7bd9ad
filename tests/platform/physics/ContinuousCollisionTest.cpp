/*
 * Fires small balls at thin walls and checks that they stay on the side they came from. MakeWall
 * builds the obstacle, the fixture's Ball and Step move the bullet, and the sign of its offset
 * along the wall's normal tells which side it is on. One test runs 144 combinations of wall,
 * angle, incidence and speed in continuous mode, the other repeats the head-on shot at static
 * boxes in the default mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/EdgeCollider2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace vk;
using namespace vk::physics_test;

namespace {

enum class WallKind { StaticBox, StaticEdge, KinematicBox, HeavyDynamicBox };

const char* NameOf(WallKind k) {
    switch (k) {
        case WallKind::StaticBox:
            return "static box";
        case WallKind::StaticEdge:
            return "static edge";
        case WallKind::KinematicBox:
            return "kinematic box";
        case WallKind::HeavyDynamicBox:
            return "heavy dynamic box";
    }
    return "?";
}

struct ContinuousCollision : PhysicsTest {
    // Without gravity the bullet flies straight at the wall's centre, and the heavy dynamic wall
    // does not fall away before the hit.
    void SetUp() override { world->SetGravity({0, 0}); }

    // A thin wall through `at`, its face normal turned `angle` degrees from +x.
    GameObject* MakeWall(WallKind kind, Vector2 at, float angle) {
        // The wall's thin axis is its local x, so turning the object by `angle` turns its normal
        // the same way as Vector2{1, 0}.Rotated(angle) in the tests.
        GameObject* wall = Object("Wall", at, angle);
        if (kind == WallKind::StaticEdge) {
            wall->AddComponent<EdgeCollider2D>()->SetPoints({{0, -2}, {0, 2}});
            return wall;
        }
        wall->AddComponent<BoxCollider2D>()->SetSize({0.05f, 4});
        if (kind == WallKind::KinematicBox) {
            wall->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        } else if (kind == WallKind::HeavyDynamicBox) {
            auto* rb = wall->AddComponent<Rigidbody2D>();
            rb->SetMass(1000);
        }
        return wall;
    }
};

}  // namespace

// A small fast bullet never passes through a thin wall, whatever the wall, its angle and the
// angle of approach, and it reports the hit once.
TEST_F(ContinuousCollision, FastSmallBodyNeverTunnelsThroughThinWall) {
    const WallKind kinds[] = {WallKind::StaticBox, WallKind::StaticEdge, WallKind::KinematicBox,
                              WallKind::HeavyDynamicBox};
    const float wallAngles[] = {0, 30, 60, 80, 135, -100};
    const float incidences[] = {0, 40, -70};
    const float speeds[] = {25, 90};
    int caseIndex = 0;
    for (WallKind kind : kinds)
        for (float wallAngle : wallAngles)
            for (float incidence : incidences)
                for (float speed : speeds) {
                    SCOPED_TRACE(testing::Message()
                                 << NameOf(kind) << ", wall at " << wallAngle << " deg, incidence "
                                 << incidence << " deg, speed " << speed);
                    // Cases lie 50 units apart along x, so no case's bullet is aimed near another
                    // case's wall.
                    const Vector2 at{static_cast<float>(caseIndex++) * 50.0f, 0};
                    GameObject* wall = MakeWall(kind, at, wallAngle);
                    const Vector2 normal = Vector2{1, 0}.Rotated(wallAngle);
                    const Vector2 heading = normal.Rotated(incidence);
                    // The path runs through the wall's centre. At incidence 40 the bullet starts
                    // 1.5 away along its heading but only 1.5 x cos 40 = 1.15 in front of the
                    // face.
                    Rigidbody2D* bullet = Ball("Bullet", at - heading * 1.5f, 0.05f, heading * speed);
                    bullet->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
                    bullet->gameObject().GetComponent<CircleCollider2D>()->SetSharedMaterial({0.0f, 1.0f});
                    ContactLog* log = Listen(bullet);
                    bool crossed = false;
                    for (int i = 0; i < 15 && !crossed; ++i) {
                        Step();
                        // Signed distance along the normal: it starts negative and turns positive
                        // once the ball's centre is past the wall. It uses the wall's current
                        // position because a dynamic wall can be pushed by the hit.
                        crossed = Vector2::Dot(bullet->position() - wall->transform().position(), normal) > 0;
                    }
                    EXPECT_FALSE(crossed)
                        << "passed through at " << bullet->position().x << "," << bullet->position().y;
                    EXPECT_EQ(log->Count("CollisionEnter"), 1);
                    // The bullet starts with a positive speed along the normal, so merely stopping
                    // at the wall (0) fails too.
                    EXPECT_LT(Vector2::Dot(bullet->velocity(), normal), 0) << "bounced back";
                    runtime.Destroy(wall);
                    runtime.Destroy(&bullet->gameObject());
                    Step();
                }
}

// Without the continuous mode a fast body is still swept against static geometry.
TEST_F(ContinuousCollision, DiscreteBodiesAreSweptAgainstStaticWalls) {
    for (float wallAngle : {0.0f, 45.0f, 170.0f}) {
        SCOPED_TRACE(wallAngle);
        // Nothing is destroyed between cases, so the angle also spaces them out: x = 0, 450 and
        // 1700.
        const Vector2 at{wallAngle * 10, 50};
        GameObject* wall = MakeWall(WallKind::StaticBox, at, wallAngle);
        const Vector2 normal = Vector2{1, 0}.Rotated(wallAngle);
        Rigidbody2D* bullet = Ball("Bullet", at - normal * 1.5f, 0.05f, normal * 90);
        Step(10);
        EXPECT_LT(Vector2::Dot(bullet->position() - at, normal), 0);
        (void)wall;
    }
}
