/*
 * Checks the arithmetic and hierarchy rules of Transform: how local values combine with the
 * parent's into world values, how world setters work back to local ones, and how parenting and
 * activation affect lookups. Each test builds a small tree in its own Runtime, sets some values
 * and reads others back. Results worked out by hand are compared with a tolerance, while the last
 * test compares two routes to the same pose exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Runtime.h"

using namespace vk;

namespace {
// The tolerance absorbs the rounding of sines, cosines and float products; exact comparison would
// fail on correct results.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST(Transform, HierarchyComposesPositionRotationAndMirroring) {
    Runtime runtime;
    GameObject* parent = runtime.CreateObject("p");
    GameObject* child = runtime.CreateObject("c", &parent->transform());
    parent->transform().SetLocalPosition({2, 0});
    parent->transform().SetLocalRotation(90);
    child->transform().SetLocalPosition({1, 0});
    // The parent's turn of 90 degrees takes the child's (1, 0) to (0, 1), and adding the parent's
    // (2, 0) gives (2, 1).
    ExpectNear(child->transform().position(), {2, 1});
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-3f);

    parent->transform().SetLocalRotation(0);
    parent->transform().SetLocalScale({-1, 1});
    child->transform().SetLocalRotation(30);
    // Mirroring turns the child's (1, 0) into (-1, 0), which added to (2, 0) gives (1, 0).
    ExpectNear(child->transform().position(), {1, 0});
    EXPECT_NEAR(child->transform().rotation(), -30, 1e-3f) << "a mirrored parent reverses angles";
    EXPECT_NEAR(child->transform().lossyScale().x, -1, 1e-4f);

    // The world setters have to undo the parent's mirroring: a world angle of 45 needs a local one
    // of -45, and world (5, 5) needs local (-3, 5), as 2 - (-3) = 5.
    child->transform().SetRotation(45);
    EXPECT_NEAR(child->transform().rotation(), 45, 1e-3f);
    child->transform().SetPosition({5, 5});
    ExpectNear(child->transform().position(), {5, 5});
}

TEST(Transform, ReparentingKeepsWorldPoseAndRefusesCycles) {
    Runtime runtime;
    GameObject* a = runtime.CreateObject("a");
    GameObject* b = runtime.CreateObject("b");
    a->transform().SetLocalPosition({3, 4});
    a->transform().SetLocalRotation(20);
    b->transform().SetLocalPosition({1, 1});
    b->transform().SetParent(&a->transform());
    // World position stays at (1, 1) although the new parent is moved and turned, so the local
    // position must have been recomputed.
    ExpectNear(b->transform().position(), {1, 1});
    // b is already below a, so this would close a loop. The call leaves the tree as it was: a
    // keeps no parent and b is still its child.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
}

TEST(Transform, DeactivatingAParentHidesChildrenFromLookups) {
    struct Marker : Component {};
    Runtime runtime;
    GameObject* root = runtime.CreateObject("root");
    GameObject* child = runtime.CreateObject("child", &root->transform());
    child->AddComponent<Marker>();
    EXPECT_NE(root->GetComponentInChildren<Marker>(), nullptr);
    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(runtime.FindObjectOfType<Marker>(), nullptr);
    // Passing true includes inactive objects in the search.
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    // The search upwards begins at the child itself, and finds its own Marker even though the
    // object is inactive in the hierarchy.
    EXPECT_EQ(child->GetComponentInParent<Marker>(), child->GetComponent<Marker>());
}

// Setting place and turn together gives, bit for bit, what setting them one after the other does,
// under any parent; a turn or scale set later still reaches the world matrix.
TEST(Transform, PoseSetTogetherMatchesPoseSetInTurn) {
    struct Parent {
        const char* what;
        Vector2 position;
        float rotation;
        Vector2 scale;
    } parents[] = {
        {"none", {}, 0, {1, 1}},
        {"turned", {2, -1}, 33, {1, 1}},
        {"scaled", {-4, 7}, -120, {2, 0.5f}},
        {"mirrored", {1, 1}, 15, {-1, 1}},
    };
    for (const Parent& p : parents) {
        SCOPED_TRACE(p.what);
        Runtime runtime;
        GameObject* parent = runtime.CreateObject("p");
        parent->transform().SetLocalPosition(p.position);
        parent->transform().SetLocalRotation(p.rotation);
        parent->transform().SetLocalScale(p.scale);
        // The row "none" tests transforms without a parent; its other values go to an object that
        // nothing hangs under.
        Transform* under = std::string(p.what) == "none" ? nullptr : &parent->transform();
        Transform& together = runtime.CreateObject("a", under)->transform();
        Transform& inTurn = runtime.CreateObject("b", under)->transform();
        // The repeated 10 sets a pose equal to the current one, so a call that changes nothing is
        // compared too.
        for (float turn : {10.0f, 10.0f, -75.5f}) {
            together.SetPositionAndRotation({3.25f, -1.5f}, turn);
            inTurn.SetPosition({3.25f, -1.5f});
            inTurn.SetRotation(turn);
            // Compared exactly, not within a tolerance, since both routes must give the same
            // floats.
            EXPECT_EQ(together.localPosition().x, inTurn.localPosition().x);
            EXPECT_EQ(together.localPosition().y, inTurn.localPosition().y);
            EXPECT_EQ(together.localRotation(), inTurn.localRotation());
            EXPECT_EQ(together.World().a, inTurn.World().a);
            EXPECT_EQ(together.World().b, inTurn.World().b);
            EXPECT_EQ(together.World().tx, inTurn.World().tx);
        }
        // A later turn and scale: the world matrix is that of a fresh transform with those values.
        together.SetLocalScale({2, 1.5f});
        // World() was already read in the loop, so a matrix left over from there would differ from
        // that of the fresh transform below.
        together.SetLocalRotation(together.localRotation() + 90);
        Transform& fresh = runtime.CreateObject("c", under)->transform();
        fresh.SetLocalPosition(together.localPosition());
        fresh.SetLocalRotation(together.localRotation());
        fresh.SetLocalScale(together.localScale());
        EXPECT_EQ(together.World().a, fresh.World().a);
        EXPECT_EQ(together.World().c, fresh.World().c);
        EXPECT_EQ(together.World().ty, fresh.World().ty);
    }
}
