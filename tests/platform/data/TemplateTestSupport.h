/*
 * Gives tests components that record what was done to them. Reflect ties each field or method name
 * to a member, reflected calls append to public vectors, and Awake notes the state it finds, so a
 * test can build a tree and then read the members. The fixture swaps the resource roots for the
 * test data, keeps the log and a runtime for the test, and puts the roots back afterwards.
 */
#pragma once
// Small component types and a fixture shared by the template, scene and clone tests. The types are
// registered in TemplateTestSupport.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/data/Templates.h"

namespace vk::test {

class TplBody : public Component {
    VK_COMPONENT(TplBody)
public:
    float mass = 1.0f;
    std::vector<float> pushes;
    void Reflect(Reflector& r) override {
        r.Field("mass", mass);
        // The handler captures `this`, so it records into this very instance and must not be
        // called after the component is gone.
        r.Method("Push", [this](const EventArg& a) { pushes.push_back(a.AsFloat()); });
    }
};

struct Waypoint {
    Vector2 at;
    Ref<GameObject> marker;
    // Not an override: Waypoint is a plain value, and this describes one element of TplMover's
    // `waypoints`.
    void Reflect(Reflector& r) {
        r.Field("at", at);
        r.Field("marker", marker);
    }
};

class TplMover : public Component {
    VK_COMPONENT(TplMover)
public:
    float speed = 1.0f;
    int hp = 3;
    std::string label = "none";
    Ref<GameObject> target;
    Ref<TplBody> body;
    std::vector<Waypoint> waypoints;
    EventList onHit;

    // What Awake could see: the tree and the references must already be in place.
    int awakeCount = 0;
    bool awakeSawTarget = false;
    // Stays -1 both before Awake and when `body` was empty; `awakeCount` tells the two apart.
    float awakeBodyMass = -1.0f;

    void Reflect(Reflector& r) override {
        r.Field("speed", speed);
        r.Field("hp", hp);
        r.Field("label", label);
        r.Field("target", target);
        r.Field("body", body);
        r.Field("waypoints", waypoints);
        r.Field("onHit", onHit);
    }
    void Awake() override {
        ++awakeCount;
        awakeSawTarget = static_cast<bool>(target);
        awakeBodyMass = body ? body->mass : -1.0f;
    }
};

class TplDoor : public Component {
    VK_COMPONENT(TplDoor)
public:
    std::vector<std::string> calls;
    void Reflect(Reflector& r) override {
        r.Method("Open", [this] { calls.push_back("Open"); });
        r.Method("SetOpenTime", [this](const EventArg& a) {
            // std::to_string writes six decimals, so 1.5 is recorded as "SetOpenTime 1.500000".
            calls.push_back("SetOpenTime " + std::to_string(a.AsFloat()));
        });
        r.Method("SetLocked", [this](const EventArg& a) {
            calls.push_back(std::string("SetLocked ") + (a.AsBool() ? "true" : "false"));
        });
        r.Method("SetName", [this](const EventArg& a) { calls.push_back("SetName " + a.AsString()); });
        r.Method("SetCount",
                 [this](const EventArg& a) { calls.push_back("SetCount " + std::to_string(a.AsInt())); });
        r.Method("Follow", [this](const EventArg& a) {
            // An empty object is recorded as "Follow nothing" rather than dereferenced.
            calls.push_back("Follow " + (a.object ? a.object->name : std::string("nothing")));
        });
    }
};

// Resources come from tests/data/templates; each test starts with an empty template cache.
struct TemplateFixture : ::testing::Test {
    TemplateFixture() : savedRoots(Resources::Roots()) {
        Resources::SetRoots({std::string(VK_TEST_DATA_DIR) + "/templates"});
        Templates::ClearCache();
    }
    ~TemplateFixture() override {
        Resources::SetRoots(savedRoots);
        // Clears again so templates loaded from the test folder don't outlive the roots they came
        // from.
        Templates::ClearCache();
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const LogLine& l : log.Lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }

    std::vector<std::string> savedRoots;
    LogCapture log;
    // Declared after `log`, so it is destroyed first, while the capture still exists.
    Runtime runtime;
};

// The object at an exact path below `root`.
inline GameObject* At(GameObject* root, const std::string& path) {
    Transform* t = root->transform().Find(path);
    // Null when the path finds nothing; `root` itself must not be null.
    return t ? &t->gameObject() : nullptr;
}

}  // namespace vk::test
