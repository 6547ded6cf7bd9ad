/*
 * Pins the rules of the event channels and of singletons created on demand. Channel listeners
 * append their id to a shared list, from which the order and number of calls can be read; the
 * singleton tests capture the log and look for exact messages. The singleton registry is shared by
 * the whole process, so those tests reset it both before and after their work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameActions.h"
#include "core/Singleton.h"
#include "platform/core/Log.h"

using namespace vk;

namespace {
struct Listener {
    std::vector<std::string>* calls;
    std::string id;
    // When set, the listener takes itself off this channel from inside its own call, while the
    // raise is still running.
    Observable::Subject<>* channel = nullptr;
    void OnEvent() {
        calls->push_back(id);
        if (channel) channel->Unregister(this, &Listener::OnEvent);
    }
    void OnValue(int v) { calls->push_back(id + std::to_string(v)); }
};
}  // namespace

TEST(Subject, CallsNewestFirstAndToleratesSelfRemoval) {
    std::vector<std::string> calls;
    Observable::Subject<> s;
    s.Rise();  // no listeners: nothing happens
    Listener a{&calls, "A"}, b{&calls, "B", &s}, c{&calls, "C"};
    s.Register(&a, &Listener::OnEvent);
    s.Register(&b, &Listener::OnEvent);
    s.Register(&c, &Listener::OnEvent);
    s.Rise();
    // B leaves in the middle of this raise, and A, which comes after it, must still be called.
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
    calls.clear();
    s.Rise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"})) << "B removed itself during the first raise";
}

TEST(Subject, DuplicatesAreIgnoredAndNullListenersDropped) {
    std::vector<std::string> calls;
    Observable::Subject<int> s;
    Listener a{&calls, "A"};
    s.Register(&a, &Listener::OnValue);
    s.Register(&a, &Listener::OnValue);
    // The cast gives the null a type, so the call can match it with the member function.
    s.Register(static_cast<Listener*>(nullptr), &Listener::OnValue);
    // A is held once despite two registrations, and the null listener still counts until a raise
    // finds it.
    EXPECT_EQ(s.Count(), 2u);
    s.Rise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"A7"}));
    EXPECT_EQ(s.Count(), 1u) << "the null listener is dropped by the raise";
    s.Unregister(&a, &Listener::OnValue);
    s.Unregister(&a, &Listener::OnValue);  // unknown: nothing happens
    s.Rise(8);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(Subject, ListenerAddedDuringRaiseWaitsForTheNextRaise) {
    Observable::Subject<> s;
    int late = 0;
    // A lambda cannot be compared, so an owner pointer and a name identify it. The address of the
    // counter serves only as such an owner.
    s.Register(&s, "adder", [&] { s.Register(&late, "late", [&] { ++late; }); });
    s.Rise();
    EXPECT_EQ(late, 0);
    // The adder registers the same owner and name again here; the duplicate is ignored, so the
    // counter reaches 1 and not more.
    s.Rise();
    EXPECT_EQ(late, 1);
}

// Unlike a subject, a multicast does not look for duplicates: two additions mean two calls.
TEST(Multicast, SameFunctionTwiceIsCalledTwice) {
    int n = 0;
    Multicast<> m;
    auto f = [&] { ++n; };
    m.Add(f);
    m.Add(f);
    m.Invoke();
    EXPECT_EQ(n, 2);
}

namespace {
class TestService : public Singleton<TestService> {
    VK_COMPONENT(TestService)
};
}  // namespace

TEST(Singleton, CreatesOnceAndNeverAgainAfterDestruction) {
    SingletonRegistry::ResetAll();
    Runtime runtime;
    LogCapture log;
    TestService* first = TestService::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "(singleton) TestService");
    EXPECT_TRUE(first->gameObject().persistent());
    EXPECT_EQ(TestService::instance(), first);
    EXPECT_EQ(log.Count("[Singleton] An instance of TestService is needed in the scene, so '(singleton) "
                        "TestService (GameObject)' was created with DontDestroyOnLoad."),
              1);
    runtime.Destroy(&first->gameObject());
    // The tick lets the requested destruction finish before the instance is asked for again.
    runtime.Tick(0.02f);
    const std::string warning =
        "[Singleton] Instance 'TestService' already destroyed on application quit. Won't create again - "
        "returning null.";
    // Once destroyed, the singleton stays null until the registry is reset, so callers must be
    // ready for null. Each request logs its own warning, hence two below.
    EXPECT_EQ(TestService::instance(), nullptr);
    EXPECT_EQ(TestService::instance(), nullptr);
    EXPECT_EQ(log.Count(warning), 2);
    SingletonRegistry::ResetAll();
}

TEST(Singleton, FindsAnExistingObjectAndReportsDuplicates) {
    SingletonRegistry::ResetAll();
    Runtime runtime;
    LogCapture log;
    auto* a = runtime.CreateObject("Service A")->AddComponent<TestService>();
    EXPECT_EQ(TestService::instance(), a);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] Using instance already created: Service A"));
    // Forgets the known instance but leaves its object in the runtime, so the next request has to
    // search and meets both services. It reports the error and still returns the first.
    SingletonRegistry::ResetAll();
    runtime.CreateObject("Service B")->AddComponent<TestService>();
    EXPECT_EQ(TestService::instance(), a);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."));
    SingletonRegistry::ResetAll();
}

TEST(Subject, OperatorFormsRegisterOnceAndUnregisterTheSameListener) {
    std::vector<std::string> calls;
    Observable::Subject<int> s;
    Listener a{&calls, "A"};
    // The operator returns the subject itself, which is what lets a raise be chained onto the
    // removal below.
    Observable::Subject<int>& same = s + Observable::Listen(&a, &Listener::OnValue);
    EXPECT_EQ(&same, &s);
    s + Observable::Listen(&a, &Listener::OnValue);  // already there
    s.Rise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"A7"}));
    (s - Observable::Listen(&a, &Listener::OnValue)).Rise(8);
    EXPECT_EQ(calls.size(), 1u);
}
