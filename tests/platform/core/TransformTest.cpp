#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

using namespace vk;

namespace {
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
    ExpectNear(child->transform().position(), {2, 1});
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-3f);

    parent->transform().SetLocalRotation(0);
    parent->transform().SetLocalScale({-1, 1});
    child->transform().SetLocalRotation(30);
    ExpectNear(child->transform().position(), {1, 0});
    EXPECT_NEAR(child->transform().rotation(), -30, 1e-3f) << "a mirrored parent reverses angles";
    EXPECT_NEAR(child->transform().lossyScale().x, -1, 1e-4f);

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
    ExpectNear(b->transform().position(), {1, 1});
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
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(child->GetComponentInParent<Marker>(), child->GetComponent<Marker>());
}
