// A scene plays the same whatever scenes the runtime held before it: the bodies end where they end
// in a new runtime, and the contact callbacks come in the same order.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace vk;
using namespace vk::physics_test;

namespace {

// A ball thrown into a pile of crates on a floor. Several contacts meet in one island, so their
// order in the solver shows in the result, and the bottom row lands on the floor in one step, so
// the order of callbacks sent together shows too.
void BuildStack(Runtime& rt, std::vector<std::string>& heard) {
    auto object = [&rt](const std::string& name, Vector2 at) {
        GameObject* o = rt.CreateObject(name);
        o->transform().SetPosition(at);
        return o;
    };
    object("Floor", {0, -0.5f})->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    const Vector2 crates[] = {{-1.6f, 0.5f}, {-0.5f, 0.5f},   {0.6f, 0.5f},
                              {1.7f, 0.5f},  {-1.05f, 1.51f}, {1.15f, 1.51f}};
    for (int i = 0; i < 6; ++i) {
        GameObject* crate = object("Crate" + std::to_string(i), crates[i]);
        crate->AddComponent<Rigidbody2D>();
        crate->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        auto* log = crate->AddComponent<ContactLog>();
        log->onHeard = [&heard, &rt, name = crate->name](const std::string& what, GameObject& other) {
            heard.push_back(std::to_string(rt.time().frameCount) + " " + name + " " + what + " " +
                            other.name);
        };
    }
    GameObject* ball = object("Ball", {-5, 0.8f});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    rb->SetVelocity({15, 0});
}

// Another layout, with more bodies made and destroyed in another order than the stack's.
void BuildClutter(Runtime& rt) {
    for (int i = 0; i < 40; ++i) {
        GameObject* o = rt.CreateObject("Clutter" + std::to_string(i));
        o->transform().SetPosition({-10.0f + 0.5f * i, 2.0f + (i % 5)});
        if (i % 3 != 0) o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(0.2f + 0.01f * (i % 7));
    }
    GameObject* floor = rt.CreateObject("ClutterFloor");
    floor->transform().SetPosition({0, -1});
    floor->AddComponent<BoxCollider2D>()->SetSize({30, 1});
}

struct Played {
    std::string poses;               // every body's pose, exactly
    std::vector<std::string> heard;  // frame, receiver, callback, other
};

// Plays `scenes` in order in one runtime, each for `frames` frames, and reports the last one.
Played PlayInOneRuntime(const std::vector<std::string>& scenes, int frames) {
    PhysicsLayers::ResetToDefaults();
    Runtime rt;
    PhysicsWorld& world = PhysicsWorld::Of(rt);
    Played played;
    std::vector<std::string> heard;
    rt.SetSceneLoader([&heard](Runtime& r, const std::string& name) {
        heard.clear();
        if (name == "Stack") BuildStack(r, heard);
        if (name == "Clutter") BuildClutter(r);
        return true;
    });
    long long start = 0;
    for (const std::string& scene : scenes) {
        rt.LoadScene(scene);
        rt.FlushSceneLoad();
        start = rt.time().frameCount;
        for (int i = 0; i < frames; ++i) rt.Tick(rt.time().fixedDeltaTime);
    }
    std::ostringstream poses;
    poses.precision(9);
    for (const Rigidbody2D* rb : world.bodies())
        poses << rb->gameObject().name << ' ' << rb->position().x << ',' << rb->position().y << ' '
              << rb->rotation() << '\n';
    played.poses = poses.str();
    // Frames counted from the scene's start, so runs of different lengths compare.
    for (const std::string& line : heard) {
        const size_t space = line.find(' ');
        played.heard.push_back(std::to_string(std::stoll(line.substr(0, space)) - start) +
                               line.substr(space));
    }
    return played;
}

}  // namespace

TEST(PhysicsSceneChange, ASceneAfterOthersPlaysAsInANewRuntime) {
    constexpr int kFrames = 150;
    const Played fresh = PlayInOneRuntime({"Stack"}, kFrames);
    ASSERT_FALSE(fresh.heard.empty());
    const std::vector<std::vector<std::string>> histories = {
        {"Stack", "Stack"},
        {"Clutter", "Stack"},
        {"Stack", "Clutter", "Stack"},
    };
    for (const std::vector<std::string>& scenes : histories) {
        const Played after = PlayInOneRuntime(scenes, kFrames);
        EXPECT_EQ(after.poses, fresh.poses) << scenes.size() << " scenes, the first " << scenes.front();
        EXPECT_EQ(after.heard, fresh.heard) << scenes.size() << " scenes, the first " << scenes.front();
    }
}

// A body kept across scene changes keeps the world it lives in: it goes on falling through the
// change and lands on a floor that was kept too.
TEST(PhysicsSceneChange, BodiesKeptAcrossAChangeKeepTheirWorld) {
    PhysicsLayers::ResetToDefaults();
    Runtime rt;
    PhysicsWorld& world = PhysicsWorld::Of(rt);
    rt.SetSceneLoader([](Runtime& r, const std::string&) {
        r.CreateObject("SceneWall")->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        return true;
    });
    GameObject* floor = rt.CreateObject("Floor");
    floor->MarkPersistent();
    floor->transform().SetPosition({0, -0.5f});
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    GameObject* ball = rt.CreateObject("Ball");
    ball->MarkPersistent();
    ball->transform().SetPosition({5, 3});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    for (int i = 0; i < 20; ++i) rt.Tick(rt.time().fixedDeltaTime);
    const float fallingAt = rb->position().y;
    rt.LoadScene("Next");
    rt.FlushSceneLoad();
    EXPECT_EQ(rb->position().y, fallingAt);
    for (int i = 0; i < 100; ++i) rt.Tick(rt.time().fixedDeltaTime);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.05f);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_EQ(world.bodies().size(), 1u);
}
