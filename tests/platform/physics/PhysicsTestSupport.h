/*
 * Gives each physics test its own runtime and world and a small vocabulary to fill and advance
 * them. A test builds objects with the fixture's helpers, attaches a ContactLog through Listen
 * before stepping, and then calls Step or StepUntil, during which callbacks turn into Heard
 * records to be inspected afterwards. Layer settings are shared by all tests in the process, so
 * the fixture resets them on both ends.
 */
#pragma once
// A headless runtime with a physics world, helpers that build bodies in code, and a component that
// records every contact callback it hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk::physics_test {

// One heard callback, seen from the receiving object.
struct Heard {
    // Names and numbers are held by value, so a record can still be read after the other object is
    // destroyed.
    std::string what;   // "CollisionEnter", "TriggerExit", ...
    std::string other;  // the other object's name
    Vector2 relativeVelocity;
    // Stays 0 for trigger callbacks, which fill in only what, other and frame.
    int contactCount = 0;
    Vector2 point, normal;
    long long frame = 0;
};

class ContactLog final : public Component {
    VK_COMPONENT(ContactLog)
public:
    std::vector<Heard> heard;
    // Runs after recording, inside the callback (handlers that destroy or create things).
    std::function<void(const std::string& what, GameObject& other)> onHeard;

    // The name must equal one of the strings passed to Record exactly; a misspelt one simply
    // counts 0.
    int Count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard) n += h.what == what;
        return n;
    }
    // Returns the earliest match, or null if there is none. The pointer leads into `heard`, so a
    // callback recorded later may invalidate it when the vector grows.
    const Heard* First(const std::string& what) const {
        for (const Heard& h : heard)
            if (h.what == what) return &h;
        return nullptr;
    }

    void OnCollisionEnter2D(const Collision2D& c) override { Record("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Record("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Record("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D& c) override { Record("TriggerEnter", c); }
    void OnTriggerStay2D(Collider2D& c) override { Record("TriggerStay", c); }
    void OnTriggerExit2D(Collider2D& c) override { Record("TriggerExit", c); }

private:
    void Record(const std::string& what, const Collision2D& c) {
        // Filled by position, so the order must follow the fields of Heard.
        Heard h{what,
                c.gameObject->name,
                c.relativeVelocity,
                c.contactCount,
                c.GetContact().point,
                c.GetContact().normal,
                gameObject().runtime().time().frameCount};
        heard.push_back(h);
        // Comes last because the handler may destroy the other object, whose name has been copied
        // by then.
        if (onHeard) onHeard(what, *c.gameObject);
    }
    void Record(const std::string& what, Collider2D& c) {
        Heard h;
        h.what = what;
        h.other = c.gameObject().name;
        h.frame = gameObject().runtime().time().frameCount;
        heard.push_back(h);
        if (onHeard) onHeard(what, c.gameObject());
    }
};

struct PhysicsTest : ::testing::Test {
    PhysicsTest() {
        // A test that changes the layers must not affect the next one, even if an earlier test
        // left them altered.
        PhysicsLayers::ResetToDefaults();
        // Runs before SetUp, so derived fixtures can already use `world` there.
        world = &PhysicsWorld::Of(runtime);
    }
    ~PhysicsTest() override { PhysicsLayers::ResetToDefaults(); }

    GameObject* Object(const std::string& name, Vector2 at, float rotation = 0.0f, int layer = 0) {
        GameObject* o = runtime.CreateObject(name);
        // Placed before the helpers add a collider or body, so those components are created at the
        // right spot.
        o->transform().SetPositionAndRotation(at, rotation);
        o->layer = layer;
        return o;
    }
    // A box without a body: static geometry.
    BoxCollider2D* Wall(const std::string& name, Vector2 at, Vector2 size, float rotation = 0.0f,
                        int layer = 0) {
        auto* box = Object(name, at, rotation, layer)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    Rigidbody2D* Ball(const std::string& name, Vector2 at, float radius, Vector2 velocity = {},
                      int layer = 0) {
        GameObject* o = Object(name, at, 0.0f, layer);
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        rb->SetVelocity(velocity);
        return rb;
    }
    Rigidbody2D* Crate(const std::string& name, Vector2 at, Vector2 size, int layer = 0) {
        GameObject* o = Object(name, at, 0.0f, layer);
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return rb;
    }
    static ContactLog* Listen(Component* c) { return c->gameObject().AddComponent<ContactLog>(); }

    void Step(int steps = 1) {
        // Every tick is handed exactly one fixed step of time, so tests do not depend on the real
        // clock.
        for (int i = 0; i < steps; ++i) runtime.Tick(runtime.time().fixedDeltaTime);
    }
    // Steps until `done` holds or `maxSteps` passed; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxSteps = 500) {
        // Checks before each step, so a condition that already holds costs no step; the final
        // check after the loop covers the last step. With maxSteps 2 there are at most two steps
        // and three checks.
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    Runtime runtime;
    // Not owned: it refers to the world of `runtime` above.
    PhysicsWorld* world = nullptr;
};

}  // namespace vk::physics_test
