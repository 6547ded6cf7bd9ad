/*
 * Loads templates whose events are wired in data and checks what Invoke does with the entries.
 * TplDoor records its calls as text, so one comparison covers the order, the method and the
 * argument. The second test removes the target, or loads entries that were wrong from the start,
 * and expects log lines in place of calls.
 */
#include <gtest/gtest.h>

#include "tests/platform/data/TemplateTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {
struct EventWiring : TemplateFixture {};
}  // namespace

TEST_F(EventWiring, EntriesCallEntryPointsWithNoneFixedOrTheEventsArgument) {
    GameObject* root = Templates::Instantiate("Levels/Wiring");
    ASSERT_TRUE(root);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    auto* door = At(root, "Door")->GetComponent<TplDoor>();
    auto* button = At(root, "Button")->GetComponent<TplMover>();
    ASSERT_EQ(button->onHit.entries.size(), 7u);

    int listened = 0;
    button->onHit.AddListener([&] { ++listened; });
    // The 7.5 reaches only the last entry, which forwards the event's argument; the earlier
    // SetOpenTime passes its fixed 2.5.
    button->onHit.Invoke(EventArg::Float(7.5f));
    EXPECT_EQ(door->calls,
              (std::vector<std::string>{"Open", "SetOpenTime 2.500000", "SetLocked true", "SetName vault",
                                        "SetCount 4", "Follow Door", "SetOpenTime 7.500000"}));
    EXPECT_EQ(listened, 1) << "code listeners run after the wired entries";
}

TEST_F(EventWiring, MissingTargetsAreLoggedAndSkipped) {
    GameObject* root = Templates::Instantiate("Levels/Wiring");
    ASSERT_TRUE(root);
    auto* button = At(root, "Button")->GetComponent<TplMover>();
    runtime.Destroy(At(root, "Door"));
    runtime.Tick(0.02f);

    button->onHit.Invoke(EventArg::Float(1.0f));
    EXPECT_EQ(log.Count("Event entry TplDoor.Open has no target object"), 1);
    // Two, because two of the seven entries call SetOpenTime: the fixed one and the one taking the
    // event's argument.
    EXPECT_EQ(log.Count("Event entry TplDoor.SetOpenTime has no target object"), 2);

    // An entry whose target never existed in the file loads (with an error) and invokes as missing.
    log.Clear();
    GameObject* broken = Templates::Instantiate("Levels/Broken");
    ASSERT_TRUE(broken);
    auto* wired = At(broken, "Wired")->GetComponent<TplMover>();
    wired->onHit.Invoke();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Event entry TplDoor.Open has no target object"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Component TplBody on 'Ghost' has no entry point Opne"));
}
