/*
 * Feeds NaN, infinite and absurdly large numbers into bodies, shapes, joints and queries, and
 * checks two things each time: an error naming the culprit was logged, and the simulation or query
 * behaves as if the value had not been given. A LogCapture opened before the bad call collects the
 * errors, and Logged searches them. Finite positions and continued falling show that nothing
 * leaked into the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsGuard.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace vk;
using namespace vk::physics_test;

namespace {
struct PhysicsGuards : PhysicsTest {
    // Static constants can be used in the captureless lambdas of the case table.
    static constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    static constexpr float kInf = std::numeric_limits<float>::infinity();

    static bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    // Matches a fragment, and only in lines of Error level, so a case may give just the start of
    // the message, such as "torque nan".
    static bool Logged(const LogCapture& log, const std::string& text) {
        for (const LogLine& l : log.Lines())
            if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
        return false;
    }
};
}  // namespace

// Each bad number is refused where it enters, with the body named, and the world steps on as if
// it had never been given: the ball keeps falling from where it was.
TEST_F(PhysicsGuards, ABadNumberGivenToABodyIsRefusedAndTheBodyGoesOnAsBefore) {
    struct Case {
        const char* name;
        // Makes the one bad call on a ball that is already falling.
        std::function<void(Rigidbody2D&)> give;
        // The text expected right after "Rigidbody2D on 'Ball': ".
        const char* error;
    };
    const Case cases[] = {
        {"nan velocity",
         [](Rigidbody2D& b) {
             b.SetVelocity({kNan, 0});
         },
         "velocity (nan, 0) is not a finite number"},
        {"inf spin", [](Rigidbody2D& b) { b.SetAngularVelocity(kInf); }, "angular velocity inf"},
        {"far place",
         [](Rigidbody2D& b) {
             // A finite number can be refused as well: 1e30 passes an isfinite check but lies
             // beyond the 1000000 m range.
             b.SetPosition({1e30f, 0});
         },
         "position (1e+30, 0) is beyond 1000000 m"},
        {"nan turn", [](Rigidbody2D& b) { b.SetRotation(kNan); }, "rotation nan"},
        {"nan move",
         [](Rigidbody2D& b) {
             b.MovePosition({0, kNan});
         },
         "move target (0, nan)"},
        {"nan move turn", [](Rigidbody2D& b) { b.MoveRotation(-kInf); }, "move rotation -inf"},
        {"inf force",
         [](Rigidbody2D& b) {
             b.AddForce({kInf, 0}, ForceMode2D::Impulse);
         },
         "force (inf, 0)"},
        {"far force point",
         [](Rigidbody2D& b) {
             // The force itself is valid here, so only the point can be the reason for the
             // refusal.
             b.AddForceAtPosition({1, 0}, {0, -1e38f});
         },
         "force point"},
        {"nan torque", [](Rigidbody2D& b) { b.AddTorque(kNan); }, "torque nan"},
        {"nan mass", [](Rigidbody2D& b) { b.SetMass(kNan); }, "mass nan"},
        {"nan gravity scale", [](Rigidbody2D& b) { b.SetGravityScale(kNan); }, "gravity scale nan"},
        {"inf drag", [](Rigidbody2D& b) { b.SetDrag(kInf); }, "drag inf"},
        {"nan transform",
         [](Rigidbody2D& b) {
             // Goes through the transform instead of the body, yet the error must still name the
             // Rigidbody2D.
             b.transform().SetPosition({kNan, kNan});
         },
         "position (nan, nan)"},
        {"far transform",
         [](Rigidbody2D& b) {
             b.transform().SetPosition({0, 1e38f});
         },
         "position (0, 1e+38) is beyond"},
    };
    for (const Case& c : cases) {
        Rigidbody2D* ball = Ball("Ball", {0, 10}, 0.5f);
        // The ball is already moving when the bad value arrives, so the checks below cover a body
        // in mid-fall, not one at rest.
        Step(5);
        const Vector2 before = ball->position();
        // Opened before the call and read after the steps, so an error logged at either moment
        // counts.
        LogCapture log;
        c.give(*ball);
        Step(5);
        EXPECT_TRUE(Logged(log, "Rigidbody2D on 'Ball': " + std::string(c.error))) << c.name;
        EXPECT_TRUE(Finite(ball->position()) && Finite(ball->velocity())) << c.name;
        // A NaN position would fail this as well, since comparisons with NaN are false.
        EXPECT_LT(ball->position().y, before.y) << c.name << ": still falls";
        EXPECT_NEAR(ball->position().x, before.x, 1e-4f) << c.name << ": went nowhere else";
        runtime.Destroy(&ball->gameObject());
        Step();
    }
}

// Shapes: a crate sized beyond any level gets no shape (a ball falls through where it would be);
// a hinge anchored at infinity is not made. Neither reaches Box2D, and the world steps on.
TEST_F(PhysicsGuards, ShapesAndJointsOfAbsurdSizeOrPlaceAreNotBuilt) {
    LogCapture log;
    // Half of the 1e30 x 1 size gives the corner (-5e+29, -0.5) expected in the log. Had the floor
    // been built, its top at y = 0.5 would hold the ball of radius 0.25 at about y = 0.75.
    Wall("Huge", {0, 0}, {1e30f, 1}, 0.0f);
    Rigidbody2D* ball = Ball("Ball", {0, 2}, 0.25f);
    Rigidbody2D* hung = Crate("Hung", {5, 5}, {1, 1});
    auto* hinge = hung->gameObject().AddComponent<HingeJoint2D>();
    // Turned off so that the infinite anchor set next is the one the joint has to use.
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetConnectedAnchor({kInf, 0});
    Step(50);
    EXPECT_TRUE(Logged(log, "BoxCollider2D on 'Huge': corner (-5e+29, -0.5) is beyond 1000000 m"))
        << log.Lines().size();
    EXPECT_TRUE(Logged(log, "HingeJoint2D on 'Hung': connected anchor (inf, 0) is not a finite number"));
    EXPECT_LT(ball->position().y, -1.0f) << "no floor was built";
    EXPECT_LT(hung->position().y, 0.0f) << "no joint holds the crate";
    EXPECT_TRUE(Finite(ball->position()) && Finite(hung->position()));
}

// Queries along no direction or from no place find nothing (Box2D asserts on such a ray).
TEST_F(PhysicsGuards, QueriesWithBadNumbersFindNothing) {
    Wall("Floor", {0, 0}, {20, 1});
    Step();
    // Proves that a good ray hits the floor; otherwise the empty results below could come from an
    // empty world.
    ASSERT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}).collider) << "the floor is there";
    LogCapture log;
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {kNan, -1}).collider);
    EXPECT_FALSE(Physics2D::Raycast({kInf, 5}, {0, -1}).collider);
    EXPECT_FALSE(Physics2D::CircleCast({0, 5}, kNan, {0, -1}).collider);
    // This circle would cover the floor if its radius were accepted, so finding nothing means the
    // query was refused.
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, 1e30f));
    EXPECT_FALSE(Physics2D::OverlapPoint({0, kNan}));
    EXPECT_TRUE(Logged(log, "Physics2D ray: direction (nan, -1) is not a finite number; refused"));
    EXPECT_TRUE(Logged(log, "Physics2D ray: origin (inf, 5)"));
    EXPECT_TRUE(Logged(log, "Physics2D circle cast: radius nan"));
    EXPECT_TRUE(Logged(log, "Physics2D overlap: radius 1e+30 is beyond 1000000 m"));
    EXPECT_TRUE(Logged(log, "Physics2D point query: point (0, nan)"));
}
