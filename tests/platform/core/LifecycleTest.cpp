/*
 * Checks the order in which a Runtime calls its components' callbacks, by having test components
 * append to one global list and comparing it with the expected sequence. The tests build objects,
 * advance time with Tick and read the list, clearing it between steps where a comparison should
 * cover a single step. They go through activation, batching, delayed and immediate destruction,
 * and objects or components that join while a frame is running. Objects are expected to take their
 * per-frame calls in creation order, so the order of the CreateObject lines matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"

using namespace vk;

namespace {
std::vector<std::string> gCalls;

// Logs the id joined to the callback's name, as in "r.Awake". The id is read at the moment of the
// call, so changing it after AddComponent renames later entries but not those already in the list.
class Recorder : public Component {
    VK_COMPONENT(Recorder)
public:
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
    // The list is global and outlives a test, so without this the entries of an earlier test would
    // spoil the first comparison.
    void SetUp() override { gCalls.clear(); }
    Runtime runtime;
};
}  // namespace

TEST_F(LifecycleTest, RunsCallbacksInEngineOrderAndDestroysAtEndOfFrame) {
    GameObject* obj = runtime.CreateObject("a");
    obj->AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    gCalls.clear();
    // A step of 0.02 s makes room for exactly one FixedUpdate, which comes after Start and before
    // Update.
    runtime.Tick(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    gCalls.clear();
    // The Ref can still be asked once the object is gone; obj is a plain pointer and must not be
    // used after the next Tick.
    Ref<GameObject> ref = obj->ref();
    runtime.Destroy(obj);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    runtime.Tick(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}))
        << "an object marked for destruction is not updated again";
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* obj = runtime.CreateObject("a");
    // Switched off before the component is added, because on an active object AddComponent runs
    // Awake and OnEnable at once.
    obj->SetActive(false);
    obj->AddComponent<Recorder>();
    runtime.Tick(0.02f);
    EXPECT_TRUE(gCalls.empty());
    // The held-back Awake and the OnEnable run inside this call, with no Tick needed.
    obj->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    obj->SetActive(false);
    EXPECT_EQ(gCalls.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, BatchAwakesAfterTheWholeTreeExists) {
    GameObject* parent = runtime.CreateObject("p");
    {
        // While the batch lives, AddComponent holds Awake back, so the ids assigned below are in
        // place when the calls are logged. The closing brace ends the batch and runs them: the
        // parent's Awake and OnEnable, then the child's.
        Runtime::AwakeBatch batch(runtime);
        parent->AddComponent<Recorder>()->id = "p";
        GameObject* child = runtime.CreateObject("c", &parent->transform());
        child->AddComponent<Recorder>()->id = "c";
        EXPECT_TRUE(gCalls.empty());
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndDelayedDestroyWaits) {
    GameObject* parent = runtime.CreateObject("p");
    GameObject* child = runtime.CreateObject("c", &parent->transform());
    child->AddComponent<Recorder>()->id = "c";
    Ref<GameObject> childRef = child->ref();
    // Ticks of 0.02 s bring the elapsed time to 0.02, 0.04 and 0.06, so the delay of 0.05 s runs
    // out in the third.
    runtime.Destroy(parent, 0.05f);
    runtime.Tick(0.02f);
    runtime.Tick(0.02f);
    EXPECT_TRUE(childRef);
    runtime.Tick(0.02f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(gCalls.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    struct Spawner : Component {
        // Limits the spawning to one frame; otherwise each further Update would add another
        // Recorder.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            gameObject().AddComponent<Recorder>("n");
        }
    };
    runtime.CreateObject("a")->AddComponent<Spawner>();
    runtime.Tick(0.02f);
    // The new component wakes inside the running Update but gets neither Start nor LateUpdate in
    // that frame. Its Start opens the next one.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
    gCalls.clear();
    runtime.Tick(0.02f);
    EXPECT_EQ(gCalls.front(), "n.Start");
}

namespace {
// Destroys another object at once from its Update.
class Destroyer : public Component {
    VK_COMPONENT(Destroyer)
public:
    GameObject* victim = nullptr;
    void Update() override {
        gCalls.push_back("destroyer.Update");
        if (victim) runtime().DestroyImmediate(victim);
        // The object is gone after the call, so the pointer is dropped before a later Update could
        // use it again.
        victim = nullptr;
    }
    Runtime& runtime() { return gameObject().runtime(); }
};
// Takes no per-frame call at all.
class Quiet : public Component {
    VK_COMPONENT(Quiet)
};
}  // namespace

// Components that take no per-frame call are skipped; the others keep their order, and a frame in
// which something is destroyed at once carries on safely with the next frame.
TEST_F(LifecycleTest, PerFrameCallsSurviveQuietComponentsAndImmediateDestruction) {
    GameObject* a = runtime.CreateObject("a");
    a->AddComponent<Quiet>();
    a->AddComponent<Recorder>("a");
    GameObject* b = runtime.CreateObject("b");
    auto* destroyer = b->AddComponent<Destroyer>();
    GameObject* c = runtime.CreateObject("c");
    c->AddComponent<Recorder>("c");
    // Uses up the Start calls, so that the next Tick shows the per-frame calls alone.
    runtime.Tick(0.02f);
    gCalls.clear();
    runtime.Tick(0.02f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "destroyer.Update",
                                        "c.Update", "a.LateUpdate", "c.LateUpdate"}));

    destroyer->victim = c;
    gCalls.clear();
    runtime.Tick(0.02f);
    // Entries 0 to 2 are a.FixedUpdate, c.FixedUpdate and a.Update, which puts the destroyer at
    // index 3. The size is asserted first because a shorter list would be read past its end.
    ASSERT_GE(gCalls.size(), 4u);
    EXPECT_EQ(gCalls[3], "destroyer.Update");
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "c.OnDestroy"), 1);
    gCalls.clear();
    runtime.Tick(0.02f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.FixedUpdate", "a.Update", "destroyer.Update", "a.LateUpdate"}));
}

namespace {
// Activates its targets from its Update.
class Activator : public Component {
    VK_COMPONENT(Activator)
public:
    std::vector<GameObject*> targets;
    void Update() override {
        for (GameObject* t : targets) t->SetActive(true);
        targets.clear();
    }
};
}  // namespace

// Objects switched on during a frame's calls take the calls still to come in that frame: later in
// the list this very Update, earlier ones from the next kind of call on.
TEST_F(LifecycleTest, ObjectsSwitchedOnDuringAFrameJoinItsRemainingCalls) {
    // Created in this order so that one target comes before the activator in the Update pass and
    // the other after it.
    GameObject* early = runtime.CreateObject("early");
    early->AddComponent<Recorder>("e");
    auto* activator = runtime.CreateObject("activator")->AddComponent<Activator>();
    GameObject* late = runtime.CreateObject("late");
    late->AddComponent<Recorder>("l");
    runtime.Tick(0.02f);  // both started
    early->SetActive(false);
    late->SetActive(false);
    runtime.Tick(0.02f);
    gCalls.clear();

    activator->targets = {early, late};
    runtime.Tick(0.02f);
    // FixedUpdate is over when the activator runs, and the Update pass has already gone by the
    // place of "e". So "e" misses Update, "l" still gets it, and both take LateUpdate. No Start
    // shows up, since both had theirs in the first Tick.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"e.OnEnable", "l.OnEnable", "l.Update", "e.LateUpdate",
                                                "l.LateUpdate"}));
    gCalls.clear();
    runtime.Tick(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"e.FixedUpdate", "l.FixedUpdate", "e.Update", "l.Update",
                                                "e.LateUpdate", "l.LateUpdate"}));
}
