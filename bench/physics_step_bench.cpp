// Cost of one physics step of a 200-body scene through the runtime (Runtime::Tick at the fixed
// step: components' FixedUpdate, transform sync, Box2D, contact callbacks) against bare Box2D
// stepping the same bodies. The runtime's overhead should stay below 1.5x the bare step.
//
// The scene: 200 bouncing circles and boxes (no friction, full bounce, so it never settles) in a
// closed box under gravity. Each object has a Rigidbody2D, a collider and a script that reads its
// body every step and counts its hits. The bare world has the same bodies, shapes and materials.
//
// Both worlds start from the same state and take the same number of steps per run, so the
// lockstep benchmark compares equal work; "ratio" is runtime time / bare Box2D time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace vk;

constexpr int kBodies = 200;
constexpr float kStep = 0.02f;
constexpr float kHalfWidth = 6.0f;
constexpr float kHeight = 20.0f;
constexpr int kWarmUpSteps = 25;
constexpr int kStepsPerRun = 1500;

struct BodyPlan {
    Vector2 position;
    Vector2 velocity;
    bool circle;
    float size;  // radius, or half the box side
};

std::vector<BodyPlan> ScenePlan() {
    std::vector<BodyPlan> out;
    const int columns = 14;
    for (int i = 0; i < kBodies; ++i) {
        const int col = i % columns, row = i / columns;
        BodyPlan b;
        b.position = {-kHalfWidth + 0.6f + col * 0.8f, 1.0f + row * 0.9f};
        b.velocity = {static_cast<float>((i * 7) % 11) - 5.0f, static_cast<float>((i * 5) % 9) - 4.0f};
        b.circle = i % 2 == 0;
        b.size = b.circle ? 0.25f : 0.22f;
        out.push_back(b);
    }
    return out;
}

struct Wall {
    Vector2 center, halfSize;
};
const Wall kWalls[] = {{{0, -0.5f}, {kHalfWidth + 1, 0.5f}},
                       {{0, kHeight + 0.5f}, {kHalfWidth + 1, 0.5f}},
                       {{-kHalfWidth - 0.5f, kHeight / 2}, {0.5f, kHeight / 2 + 1}},
                       {{kHalfWidth + 0.5f, kHeight / 2}, {0.5f, kHeight / 2 + 1}}};

constexpr float kFriction = 0.0f;
constexpr float kBounce = 1.0f;

// A typical gameplay script: looks at its body every physics step and reacts to hits.
class Ricochet final : public Component {
    VK_COMPONENT(Ricochet)
public:
    Rigidbody2D* body = nullptr;
    Vector2 lastVelocity;
    int hits = 0;
    void Awake() override { body = gameObject().GetComponent<Rigidbody2D>(); }
    void FixedUpdate() override { lastVelocity = body->velocity(); }
    void OnCollisionEnter2D(const Collision2D& c) override { hits += c.contactCount > 0; }
};

struct RuntimeScene {
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    RuntimeScene() {
        PhysicsWorld::Of(*runtime);
        for (const Wall& w : kWalls) {
            GameObject* o = runtime->CreateObject("Wall");
            o->transform().SetPosition(w.center);
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize(w.halfSize * 2.0f);
            box->SetSharedMaterial({kFriction, kBounce});
        }
        for (const BodyPlan& b : ScenePlan()) {
            GameObject* o = runtime->CreateObject("Body");
            o->transform().SetPosition(b.position);
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetVelocity(b.velocity);
            if (b.circle) {
                auto* c = o->AddComponent<CircleCollider2D>();
                c->SetRadius(b.size);
                c->SetSharedMaterial({kFriction, kBounce});
            } else {
                auto* c = o->AddComponent<BoxCollider2D>();
                c->SetSize({b.size * 2, b.size * 2});
                c->SetSharedMaterial({kFriction, kBounce});
            }
            o->AddComponent<Ricochet>();
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    void Step() { runtime->Tick(kStep); }
};

struct BareScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    BareScene() {
        for (const Wall& w : kWalls) {
            b2BodyDef def;
            def.position.Set(w.center.x, w.center.y);
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(w.halfSize.x, w.halfSize.y);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.friction = kFriction;
            fd.restitution = kBounce;
            body->CreateFixture(&fd);
        }
        for (const BodyPlan& b : ScenePlan()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(b.position.x, b.position.y);
            def.linearVelocity.Set(b.velocity.x, b.velocity.y);
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fd;
            b2CircleShape circle;
            b2PolygonShape box;
            if (b.circle) {
                circle.m_radius = b.size;
                fd.shape = &circle;
            } else {
                box.SetAsBox(b.size, b.size);
                fd.shape = &box;
            }
            fd.density = 1.0f;
            fd.friction = kFriction;
            fd.restitution = kBounce;
            body->CreateFixture(&fd);
            // Mass 1, inertia scaled to match, as the runtime's default mass does.
            b2MassData md;
            body->GetMassData(&md);
            md.I /= md.mass;
            md.mass = 1.0f;
            body->SetMassData(&md);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    void Step() { world.Step(kStep, 8, 3); }
};

void BM_RuntimeTick(benchmark::State& state) {
    RuntimeScene scene;
    for (auto _ : state) scene.Step();
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_RuntimeTick)->Iterations(kStepsPerRun)->Unit(benchmark::kMicrosecond);

void BM_BareBox2D(benchmark::State& state) {
    BareScene scene;
    for (auto _ : state) scene.Step();
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_BareBox2D)->Iterations(kStepsPerRun)->Unit(benchmark::kMicrosecond);

// Both scenes step in turn, each step timed on its own; the reported time is the runtime's.
void BM_RuntimeOverBox2D(benchmark::State& state) {
    RuntimeScene withRuntime;
    BareScene bare;
    using Clock = std::chrono::steady_clock;
    double runtimeSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        withRuntime.Step();
        const auto t1 = Clock::now();
        bare.Step();
        const auto t2 = Clock::now();
        const double r = std::chrono::duration<double>(t1 - t0).count();
        runtimeSeconds += r;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(r);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["runtime_us"] = runtimeSeconds / steps * 1e6;
    state.counters["box2d_us"] = bareSeconds / steps * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? runtimeSeconds / bareSeconds : 0;
}
BENCHMARK(BM_RuntimeOverBox2D)
    ->Iterations(kStepsPerRun)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
