/*
 * Copies a live object tree with Templates::Instantiate and checks what the copy owns and what it
 * shares with the original. The fixture builds a turret with a barrel, plus a separate beacon,
 * then sets the mover's fields in code, so the values to copy exist only in memory. gtest
 * constructs the fixture anew for each test, so one test may deactivate or destroy the turret
 * without affecting the next. The tests cover remapped references, placement, waking and objects
 * under destruction.
 */
#include <gtest/gtest.h>

#include "tests/platform/data/TemplateTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {
// A turret whose references point inside its own tree (barrel, the barrel's second body, an event
// entry) and outside it (a beacon).
struct Clone : TemplateFixture {
    Clone() {
        turret = runtime.CreateObject("Turret");
        turret->tag = "Gun";
        turret->layer = 3;
        turret->transform().SetPosition({5, 5});
        turret->transform().SetRotation(30);
        mover = turret->AddComponent<TplMover>();
        barrel = runtime.CreateObject("Barrel", &turret->transform());
        barrel->transform().SetLocalPosition({1, 0});
        barrel->AddComponent<TplBody>()->mass = 5.0f;
        // A second TplBody on the same object, told apart by its mass (6 against 5) and by being
        // disabled. The mover's body reference points here, so a copy that looked bodies up by
        // type alone would land on the first one and fail.
        spare = barrel->AddComponent<TplBody>();
        spare->mass = 6.0f;
        spare->SetEnabled(false);
        door = barrel->AddComponent<TplDoor>();
        beacon = runtime.CreateObject("Beacon");

        // Live values differ from any file: the copy must take these.
        mover->speed = 7.0f;
        mover->label = "live";
        mover->target = barrel->ref();
        mover->body = Ref<TplBody>::From(spare);
        // One marker lies outside the turret's tree and one inside, so a copy that remaps both or
        // neither fails on one of them.
        mover->waypoints = {{{1, 2}, beacon->ref()}, {{3, 4}, barrel->ref()}};
        EventEntry open;
        open.target = barrel->ref();
        open.component = "TplDoor";
        open.method = "SetOpenTime";
        open.argMode = EventEntry::ArgMode::Fixed;
        open.fixedArg = EventArg::Float(1.5f);
        mover->onHit.entries.push_back(open);
        // A listener added in code, beside the wired entry above: the copy must keep the entry and
        // drop this.
        mover->onHit.AddListener([] {});
    }
    GameObject* turret;
    GameObject* barrel;
    GameObject* beacon;
    TplMover* mover;
    TplBody* spare;
    TplDoor* door;
};
}  // namespace

TEST_F(Clone, CopyHasFreshComponentsAndRemappedReferences) {
    GameObject* copy = Templates::Instantiate(turret);
    ASSERT_TRUE(copy);
    // gtest evaluates the streamed message only when the check fails, which here means the list
    // has an element, so front() is not called on an empty vector.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    ASSERT_NE(copy, turret);
    EXPECT_EQ(copy->name, "Turret");
    EXPECT_EQ(copy->tag, "Gun");
    EXPECT_EQ(copy->layer, 3);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_NEAR(copy->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(copy->transform().rotation(), 30.0f, 1e-3f);

    auto* m = copy->GetComponent<TplMover>();
    ASSERT_TRUE(m);
    EXPECT_NE(m, mover);
    EXPECT_EQ(m->awakeCount, 1) << "the copy wakes at once";
    EXPECT_TRUE(m->awakeSawTarget);
    EXPECT_EQ(m->speed, 7.0f);
    EXPECT_EQ(m->label, "live");

    GameObject* copyBarrel = At(copy, "Barrel");
    ASSERT_TRUE(copyBarrel);
    EXPECT_NE(copyBarrel, barrel);
    EXPECT_EQ(copyBarrel->transform().localPosition(), Vector2(1, 0));
    auto bodies = copyBarrel->GetComponents<TplBody>();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]->mass, 5.0f);
    EXPECT_EQ(bodies[1]->mass, 6.0f);
    EXPECT_FALSE(bodies[1]->enabled());

    // References inside the tree point into the copy; outside ones stay.
    EXPECT_EQ(m->target.get(), copyBarrel);
    EXPECT_EQ(m->body.get(), bodies[1]) << "the second component of a type is found again";
    ASSERT_EQ(m->waypoints.size(), 2u);
    EXPECT_EQ(m->waypoints[0].marker.get(), beacon);
    EXPECT_EQ(m->waypoints[1].marker.get(), copyBarrel);
    EXPECT_EQ(m->waypoints[1].at, Vector2(3, 4));

    ASSERT_EQ(m->onHit.entries.size(), 1u);
    EXPECT_EQ(m->onHit.ListenerCount(), 0u) << "code listeners belong to the original";
    // Invoked without an argument, yet the entry is Fixed and passes its own 1.5. The call must
    // show up on the copied door and leave the original door's list empty, which proves that the
    // entry's target was remapped too.
    m->onHit.Invoke();
    EXPECT_EQ(copyBarrel->GetComponent<TplDoor>()->calls, (std::vector<std::string>{"SetOpenTime 1.500000"}));
    EXPECT_TRUE(door->calls.empty());

    // The original is untouched.
    EXPECT_EQ(mover->target.get(), barrel);
    EXPECT_EQ(mover->body.get(), spare);
}

TEST_F(Clone, PlacementUnderAParent) {
    GameObject* underBeacon = Templates::Instantiate(turret, &beacon->transform());
    ASSERT_TRUE(underBeacon);
    EXPECT_EQ(underBeacon->transform().parent(), &beacon->transform());
    EXPECT_NEAR(underBeacon->transform().localPosition().x, 5.0f, 1e-4f) << "keeps the local position";

    beacon->transform().SetPosition({100, 0});
    // This overload takes a world position. With the parent moved to x = 100, a position taken as
    // local would put the copy at x = 98 instead of -2.
    GameObject* placed = Templates::Instantiate(turret, Vector2(-2, 3), 0.0f, &beacon->transform());
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->transform().position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(placed->transform().position().y, 3.0f, 1e-4f);
}

TEST_F(Clone, InactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
    turret->SetActive(false);
    GameObject* copy = Templates::Instantiate(turret);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    auto* m = copy->GetComponent<TplMover>();
    EXPECT_EQ(m->awakeCount, 0);
    copy->SetActive(true);
    EXPECT_EQ(m->awakeCount, 1);
    EXPECT_TRUE(m->awakeSawTarget);
}

TEST_F(Clone, ObjectsBeingDestroyedAreNotCopied) {
    // No Tick runs between Destroy and Instantiate, so the copy has to skip an object that is only
    // marked for destruction.
    runtime.Destroy(barrel);
    GameObject* copy = Templates::Instantiate(turret);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().childCount(), 0);
    EXPECT_FALSE(copy->GetComponent<TplMover>()->target)
        << "a reference to a dying object is not carried over";

    runtime.Destroy(turret);
    EXPECT_EQ(Templates::Instantiate(turret), nullptr);
    // The list holds this one line, so the earlier copy that dropped the barrel logged no error.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Cannot copy an object that does not exist"}));
}
