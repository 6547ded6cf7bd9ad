#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/HingeJoint2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace vk;
using namespace vk::physics_test;

namespace {

class BreakCounter final : public Component, public JointBreakListener2D {
    VK_COMPONENT(BreakCounter)
public:
    int breaks = 0;
    Joint2D* broken = nullptr;
    void OnJointBreak2D(Joint2D& joint) override {
        ++breaks;
        broken = &joint;
    }
};

struct HingeJoints : PhysicsTest {
    // A 2 x 0.2 bar whose left end is pinned to the world at `pivot`, lying along +x.
    HingeJoint2D* PinnedBar(Vector2 pivot, bool limits, float lower = -35, float upper = 35) {
        Rigidbody2D* bar = Crate("Bar", pivot + Vector2{1, 0}, {2, 0.2f});
        auto* hinge = bar->gameObject().AddComponent<HingeJoint2D>();
        hinge->SetAnchor({-1, 0});
        hinge->SetUseLimits(limits);
        hinge->SetLimits({lower, upper});
        return hinge;
    }
};

}  // namespace

// The ragdoll's bones are limited to +-35 degrees: gravity swings a horizontal bar down to the
// limit and no further; without limits it hangs straight down.
TEST_F(HingeJoints, AngleLimitHoldsUnderGravity) {
    struct Case {
        bool limits;
        float lower, upper, expectedRest;
    };
    const Case cases[] = {{true, -35, 35, -35}, {true, -10, 80, -10}, {false, -35, 35, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.limits ? "limits " : "free ") << c.lower << ".." << c.upper);
        HingeJoint2D* hinge = PinnedBar({0, 0}, c.limits, c.lower, c.upper);
        Rigidbody2D* bar = hinge->gameObject().GetComponent<Rigidbody2D>();
        bar->SetDrag(3.0f);
        bar->SetAngularDrag(3.0f);
        float lowest = 0;
        for (int i = 0; i < 300; ++i) {
            Step();
            lowest = std::min(lowest, hinge->jointAngle());
        }
        ASSERT_TRUE(hinge->isConnected());
        EXPECT_NEAR(hinge->jointAngle(), c.expectedRest, 1.5f);
        EXPECT_NEAR(hinge->transform().rotation(), c.expectedRest, 1.5f) << "the object turns with the body";
        if (c.limits) {
            EXPECT_GE(lowest, c.lower - 2.0f) << "never swings past the limit";
        }
        // The pinned end stays at the pivot.
        EXPECT_NEAR(Vector2::Distance(hinge->worldAnchor(), {0, 0}), 0.0f, 0.02f);
        runtime.Destroy(&hinge->gameObject());
        Step();
    }
}

// Limits hold between two bodies too, measured from the pose the joint was made in, also against
// a hard kick.
TEST_F(HingeJoints, LimitsHoldBetweenConnectedBodies) {
    world->SetGravity({0, 0});
    Rigidbody2D* torso = Crate("Torso", {0, 0}, {0.5f, 1});
    torso->SetBodyType(RigidbodyType2D::Kinematic);
    torso->SetRotation(20);
    GameObject* armObject = runtime.CreateObject("Arm", &torso->transform());
    armObject->transform().SetLocalPosition({0.25f, 0.5f});
    auto* arm = armObject->AddComponent<Rigidbody2D>();
    armObject->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.8f});
    arm->SetMass(10);
    auto* hinge = armObject->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(torso);
    hinge->SetUseLimits(true);
    hinge->SetLimits({-35, 35});
    Step();
    ASSERT_TRUE(hinge->isConnected());
    EXPECT_NEAR(hinge->jointAngle(), 0.0f, 1e-3f) << "counted from the pose at creation";

    for (float kick : {200.0f, -200.0f}) {
        arm->AddTorque(kick, ForceMode2D::Impulse);
        float extreme = 0;
        for (int i = 0; i < 60; ++i) {
            Step();
            extreme = std::max(extreme, std::fabs(hinge->jointAngle()));
        }
        // Box2D lets a joint sit up to its angular slop (2 degrees) past a limit.
        EXPECT_LE(extreme, 37.5f) << "kick " << kick;
        EXPECT_NEAR(std::fabs(hinge->jointAngle()), 35.0f, 2.0f) << "pressed against the limit";
        EXPECT_NEAR(arm->rotation() - torso->rotation(), hinge->jointAngle(), 1e-2f);
        arm->SetAngularVelocity(0);
    }
    // Changing the limits on a live joint applies at once.
    hinge->SetLimits({-5, 5});
    Step(60);
    EXPECT_NEAR(std::fabs(hinge->jointAngle()), 5.0f, 2.5f);
}

// A joint breaks when the force it must hold exceeds breakForce: its listeners hear it once and
// the joint component goes at the end of the frame.
TEST_F(HingeJoints, BreakForceBreaksOnlyAnOverloadedJoint) {
    struct Case {
        float mass;
        float breakForce;
        bool breaks;
    };
    // Hanging still, the pin carries the body's weight (mass x 9.81).
    const Case cases[] = {{1, 50, false}, {10, 50, true}, {10, Joint2D::kUnbreakable, false}, {4, 30, true}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " break force " << c.breakForce);
        Rigidbody2D* weight = Ball("Weight", {x, 0}, 0.2f);
        weight->SetMass(c.mass);
        auto* hinge = weight->gameObject().AddComponent<HingeJoint2D>();
        hinge->SetAnchor({0, 0.5f});
        hinge->SetBreakForce(c.breakForce);
        auto* counter = weight->gameObject().AddComponent<BreakCounter>();
        Ref<HingeJoint2D> hingeRef = Ref<HingeJoint2D>::From(hinge);
        Step(30);
        if (c.breaks) {
            EXPECT_EQ(counter->breaks, 1);
            EXPECT_EQ(counter->broken, hinge);
            EXPECT_FALSE(hingeRef) << "the broken joint was destroyed";
            EXPECT_LT(weight->position().y, -0.5f) << "nothing holds the weight any more";
        } else {
            EXPECT_EQ(counter->breaks, 0);
            ASSERT_TRUE(hingeRef);
            EXPECT_TRUE(hinge->isConnected());
            EXPECT_NEAR(weight->position().y, 0.0f, 0.05f);
            EXPECT_NEAR(hinge->reactionForce().Magnitude(), c.mass * 9.81f, c.mass * 0.5f);
        }
        runtime.Destroy(&weight->gameObject());
        Step();
        x += 5;
    }
}

// Destroying the connected body leaves the joint inert instead of dangling; a ragdoll's bones can
// be taken apart by destroying their joints.
TEST_F(HingeJoints, DestroyingEitherSideLetsGo) {
    Rigidbody2D* anchor = Crate("Anchor", {0, 0}, {0.5f, 0.5f});
    anchor->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* bob = Ball("Bob", {1, 0}, 0.2f);
    auto* hinge = bob->gameObject().AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(anchor);
    Step(5);
    ASSERT_TRUE(hinge->isConnected());
    runtime.Destroy(&anchor->gameObject());
    Step(30);
    EXPECT_FALSE(hinge->isConnected());
    EXPECT_FALSE(hinge->connectedBody());
    EXPECT_LT(bob->position().y, -1.0f) << "falls freely";

    Rigidbody2D* bob2 = Ball("Bob2", {5, 0}, 0.2f);
    auto* hinge2 = bob2->gameObject().AddComponent<HingeJoint2D>();
    hinge2->SetAnchor({0, 0.5f});
    Step(5);
    ASSERT_TRUE(hinge2->isConnected());
    runtime.Destroy(hinge2);
    Step(30);
    EXPECT_LT(bob2->position().y, -1.0f);
}
