/*
 * Builds object trees from template files and from JSON text, and checks the result against what
 * the data says. Instantiate reads the file, applies the overrides of nested instances, resolves
 * references once the tree exists, and only then lets components wake. Faults in the data are
 * logged with file, object and field, and the rest still loads, so many tests compare the complete
 * error list, order included. The tests share the fixture's runtime and log within one case and
 * clear the log between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/LayerNames.h"
#include "tests/platform/data/TemplateTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {
struct TemplateLoading : TemplateFixture {};
}  // namespace

TEST_F(TemplateLoading, RegistryCreatesRegisteredTypesByName) {
    auto names = ComponentRegistry::Names();
    for (const char* expected : {"Camera", "TplBody", "TplMover", "TplDoor"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Create returns an owning pointer to a component that belongs to no object yet. An unknown
    // name gives null, so callers have to test the result.
    auto body = ComponentRegistry::Create("TplBody");
    ASSERT_TRUE(body);
    EXPECT_STREQ(body->TypeName(), "TplBody");
    EXPECT_NE(dynamic_cast<TplBody*>(body.get()), nullptr);
    EXPECT_EQ(ComponentRegistry::Create("NoSuchComponent"), nullptr);
    EXPECT_TRUE(ComponentRegistry::Duplicates().empty());
}

TEST_F(TemplateLoading, NestedInstancesTakeTheirOverrides) {
    GameObject* level = Templates::Instantiate("Levels/Level3");
    ASSERT_TRUE(level);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    GameObject* first = At(level, "Enemy (1)");
    GameObject* second = At(level, "Enemy (2)");
    GameObject* elite = At(level, "Elite (1)");
    // Stops the test here if a child is missing, since the checks below dereference all three.
    ASSERT_TRUE(first && second && elite);

    // Untouched instance: the template's own values.
    EXPECT_EQ(first->tag, "Enemy");
    EXPECT_EQ(first->transform().localPosition(), Vector2(1, 0));
    EXPECT_EQ(first->GetComponent<TplMover>()->speed, 2.0f);
    EXPECT_EQ(At(first, "Body")->GetComponent<TplBody>()->mass, 3.0f);
    EXPECT_TRUE(At(first, "Gun")->activeSelf());
    EXPECT_EQ(At(first, "Gun")->transform().localRotation(), 90.0f);

    // Overridden instance: root properties, a child's component, a child's transform and active flag.
    EXPECT_EQ(second->tag, "Boss");
    EXPECT_EQ(At(second, "Body")->GetComponent<TplBody>()->mass, 9.0f);
    GameObject* gun = At(second, "Gun");
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_EQ(gun->transform().localPosition(), Vector2(3, 0));
    EXPECT_EQ(gun->transform().localRotation(), 90.0f) << "fields not overridden keep the template's value";
    auto* mover = second->GetComponent<TplMover>();
    EXPECT_EQ(mover->speed, 2.0f);
    EXPECT_EQ(mover->label, "grunt");
    // A list in an override patches element by element and sets the length.
    ASSERT_EQ(mover->waypoints.size(), 1u);
    EXPECT_EQ(mover->waypoints[0].at, Vector2(7, 7));
    EXPECT_EQ(mover->waypoints[0].marker.get(), At(second, "Body"));

    // A variant (template of a template) with its own overrides, overridden again by the level.
    EXPECT_EQ(elite->transform().localScale(), Vector2(2, 2));
    EXPECT_EQ(elite->transform().localPosition(), Vector2(4, 0));
    // Compare the plain enemy above: speed 5 in place of 2 and body mass 4 in place of 3, after
    // both levels of override.
    EXPECT_EQ(elite->GetComponent<TplMover>()->speed, 5.0f);
    EXPECT_EQ(elite->GetComponent<TplMover>()->label, "captain");
    EXPECT_EQ(At(elite, "Body")->GetComponent<TplBody>()->mass, 4.0f);

    // A second instantiation is a separate tree from the cached template.
    GameObject* again = Templates::Instantiate("Levels/Level3", Vector2(0, -5), 0.0f);
    ASSERT_TRUE(again);
    EXPECT_NE(At(again, "Enemy (1)"), first);
    EXPECT_EQ(again->transform().position(), Vector2(0, -5));
    // The same override gives 9 again, so the first instantiation has not used up or altered the
    // data the second one is built from.
    EXPECT_EQ(At(again, "Enemy (2)/Body")->GetComponent<TplBody>()->mass, 9.0f);
}

// Which object an id or a path means depends on the file it is written in. Both enemies come from
// one template, so an id looked up across the whole level could give one enemy the other's body.
TEST_F(TemplateLoading, ReferencesResolveWithinEachFileAndInstance) {
    GameObject* level = Templates::Instantiate("Levels/Level3");
    ASSERT_TRUE(level);
    GameObject* first = At(level, "Enemy (1)");
    GameObject* second = At(level, "Enemy (2)");
    GameObject* door = At(level, "Door");

    // Ids inside the template name that instance's own objects.
    auto* m1 = first->GetComponent<TplMover>();
    EXPECT_EQ(m1->target.get(), At(first, "Body"));
    EXPECT_EQ(m1->body.get(), At(first, "Body")->GetComponent<TplBody>());
    ASSERT_EQ(m1->waypoints.size(), 2u);
    EXPECT_EQ(m1->waypoints[0].marker.get(), At(first, "Body")) << "path reference";
    EXPECT_EQ(m1->waypoints[1].marker.get(), first) << "id on the template root";

    // An override's reference is written in the level and names the level's object.
    auto* m2 = second->GetComponent<TplMover>();
    EXPECT_EQ(m2->target.get(), door);
    // The body reference was not overridden, so it still follows the template and finds the second
    // enemy's own Body, although target now points at the level's door.
    EXPECT_EQ(m2->body.get(), At(second, "Body")->GetComponent<TplBody>());

    // Paths through instances; a component reference without a type takes the field's type.
    auto* watcher = At(level, "Watcher")->GetComponent<TplMover>();
    EXPECT_EQ(watcher->target.get(), At(second, "Body"));
    EXPECT_EQ(watcher->body.get(), At(level, "Elite (1)/Body")->GetComponent<TplBody>());
}

// The mover notes in Awake whether its target was set and what mass its body had. Those notes show
// the state at waking time, which a check made after loading could not tell from a later
// correction.
TEST_F(TemplateLoading, AwakeRunsAfterTheWholeTreeAndItsReferencesExist) {
    GameObject* level = Templates::Instantiate("Levels/Level3");
    ASSERT_TRUE(level);
    auto* mover = At(level, "Enemy (2)")->GetComponent<TplMover>();
    EXPECT_EQ(mover->awakeCount, 1);
    EXPECT_TRUE(mover->awakeSawTarget);
    EXPECT_EQ(mover->awakeBodyMass, 9.0f) << "the level's override is in place before Awake";
    auto* watcher = At(level, "Watcher")->GetComponent<TplMover>();
    // The 4 is the mass of the elite's body, the one the watcher refers to.
    EXPECT_EQ(watcher->awakeBodyMass, 4.0f) << "a reference to an object built after the watcher's own";
}

TEST_F(TemplateLoading, ErrorsNameFileObjectAndFieldAndTheRestLoads) {
    GameObject* root = Templates::Instantiate("Levels/Broken");
    ASSERT_TRUE(root);
    // The order is part of the check. Faults in values come first, object by object as the tree is
    // built; the reference faults follow, which is why Walker and Wired appear after Last.
    std::vector<std::string> expected = {
        "Levels/Broken: Ghost: unknown component type 'NoSuchComponent'; left out",
        "Levels/Broken: Walker: field 'speed' is not a number",
        "Levels/Broken: Walker: field 'hp' is not an integer",
        "Levels/Broken: Walker: field 'waypoints[1].at' is not a vector",
        "Levels/Broken: Lost: template 'Prefabs/Missing' could not be loaded; left out",
        "Levels/Broken: Enemy (2)/Body: field 'mass' is not a number",
        "Levels/Broken: Enemy (2): override 'Arm' matches no object or component",
        "Levels/Broken: Enemy (2): override 'Body/TplDoor': 'Body' has no component TplDoor",
        "Levels/Broken: Last: layer 'Nowhere' is unknown",
        // References are resolved once the whole tree exists.
        "Levels/Broken: Walker: field 'target': no object has id 'nobody'",
        "Levels/Broken: Wired: field 'onHit[0].target': no object has id 'gone'",
        "Levels/Broken: Wired: field 'onHit[1]': TplBody has no entry point 'Opne'",
        "Levels/Broken: Wired: field 'onHit[2].arg': unknown kind 'colour'",
    };
    EXPECT_EQ(Errors(), expected);
    // An unknown field is only a warning, so it is absent from the list of errors above.
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Levels/Broken: Walker: field 'sped' is unknown on TplMover"));

    // Everything else is there, including the fields after a bad one.
    EXPECT_EQ(At(root, "Ghost")->GetComponent<TplBody>()->mass, 6.0f);
    auto* walker = At(root, "Walker")->GetComponent<TplMover>();
    EXPECT_EQ(walker->speed, 1.0f);
    // Both faulty numbers leave the field as it was, and the label is still read.
    EXPECT_EQ(walker->hp, 3);
    EXPECT_EQ(walker->label, "kept");
    // The second waypoint has a bad position but is kept as an element, so the length stays two.
    ASSERT_EQ(walker->waypoints.size(), 2u);
    EXPECT_EQ(walker->waypoints[0].at, Vector2(1, 2));
    EXPECT_EQ(At(root, "Lost"), nullptr);
    EXPECT_EQ(At(root, "Enemy (2)/Body")->GetComponent<TplBody>()->mass, 3.0f);
    auto* wired = At(root, "Wired")->GetComponent<TplMover>();
    // Three entries were written. The one with a missing target and the one with the misspelt
    // method stay and are reported again on Invoke; only the unknown argument kind removes its
    // entry: 3 - 1 = 2.
    EXPECT_EQ(wired->onHit.entries.size(), 2u) << "an entry with a bad argument is left out, the others kept";
    GameObject* last = At(root, "Last");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->layer, 0);
    EXPECT_EQ(last->transform().localPosition(), Vector2(5, 6));
    EXPECT_EQ(last->GetComponent<TplBody>()->mass, 8.0f);
}

// Values no level means (a place of 1e39, a size of 1e30) are refused where the file is read, so
// they never reach the physics; the objects load with what they had.
TEST_F(TemplateLoading, AbsurdNumbersAreRefusedWithTheFieldNamed) {
    GameObject* root = Templates::Instantiate("Levels/Absurd");
    ASSERT_TRUE(root);
    // Two kinds of refusal: 1e39 is beyond the largest float, about 3.4e38, and is reported as not
    // being a vector, while 1e30 still fits a float and is caught by the limit of 1000000.
    std::vector<std::string> expected = {
        "Levels/Absurd: Far: field 'position' is not a vector",
        "Levels/Absurd: Huge: field 'rotation' is out of range (at most 1000000 either way)",
        "Levels/Absurd: Huge: field 'scale' is out of range (at most 1000000 either way)",
        "Levels/Absurd: Heavy: field 'mass' is out of range (at most 1000000 either way)",
        "Levels/Absurd: Endless: field 'mass' is not a finite number",
    };
    EXPECT_EQ(Errors(), expected);
    EXPECT_EQ(At(root, "Far")->transform().localPosition(), Vector2(0, 0));
    EXPECT_EQ(At(root, "Huge")->transform().localScale(), Vector2(1, 1));
    EXPECT_EQ(At(root, "Heavy")->GetComponent<TplBody>()->mass, 1.0f);
    // Just inside the limit, so 999999 has to pass unchanged and without an error.
    EXPECT_EQ(At(root, "Fine")->transform().localPosition(), Vector2(999999, -3));
    EXPECT_EQ(At(root, "Fine")->GetComponent<TplBody>()->mass, 7.0f);
}

TEST_F(TemplateLoading, FilesThatCannotBeUsedAreReported) {
    struct Case {
        const char* text;
        const char* error;  // the start of the logged line
    };
    const Case cases[] = {
        {"{\"name\": ", "Bad: not valid JSON: "},
        {"[1, 2]", "Bad: the top level is not an object"},
        {"{\"objects\": 3}", "Bad: \"objects\" is not a list"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(Templates::Parse(c.text, "Bad"), nullptr) << c.text;
        // Guards the front() call on the next line, which needs at least one logged error.
        ASSERT_FALSE(Errors().empty()) << c.text;
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        // The rest of the line is left open because the first case ends in further detail about
        // the JSON fault.
        EXPECT_EQ(Errors().front().rfind(c.error, 0), 0u) << Errors().front();
    }

    log.Clear();
    EXPECT_EQ(Templates::Instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Template 'Prefabs/Nothing' could not be instantiated"}));

    log.Clear();
    EXPECT_EQ(Templates::Instantiate("Scenes/Second"), nullptr);
    // One line only: a scene given as a template is refused with this reason, without the general
    // "could not be instantiated" line of the case above.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Scenes/Second: is a scene, not a template"}));
}

TEST_F(TemplateLoading, ATemplateContainingItselfStopsAtTheLoop) {
    GameObject* loop = Templates::Instantiate("Prefabs/Loop");
    ASSERT_TRUE(loop);
    // The loop ends in a usable root with one child and one error, not in endless recursion.
    EXPECT_EQ(loop->transform().childCount(), 1);
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{"Prefabs/Loop: Again: template 'Prefabs/Loop' contains itself; left out"}));
}

TEST_F(TemplateLoading, LayersByNameComeFromTheInstalledResolver) {
    auto tpl = Templates::Parse(R"({"name":"r","children":[
        {"name":"a","layer":"Enemy"}, {"name":"b","layer":5}, {"name":"c","layer":32}, {"name":"d","layer":"Ghost"}]})",
                                "Prefabs/Layers");
    ASSERT_TRUE(tpl);
    // Installed after Parse has run, and "Enemy" still becomes 8: layer names are looked up when
    // the template is instantiated, not when its text is parsed. The resolver answers -1 for a
    // name it does not know, which gives the "is unknown" error.
    auto previous = SetLayerNameResolver(
        [](const std::string& name) { return name == "Enemy" ? 8 : (name == "Default" ? 0 : -1); });
    GameObject* root = Templates::Instantiate(*tpl);
    // The resolver is shared beyond this test, so the previous one goes back before the checks,
    // where a failing ASSERT could otherwise leave the function early.
    SetLayerNameResolver(previous);
    EXPECT_EQ(At(root, "a")->layer, 8);
    EXPECT_EQ(At(root, "b")->layer, 5);
    // 32 is one past the highest layer, 31. It is refused, not wrapped or clamped, and the object
    // keeps layer 0.
    EXPECT_EQ(At(root, "c")->layer, 0);
    EXPECT_EQ(At(root, "d")->layer, 0);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Prefabs/Layers: c: field 'layer' is not a layer name or a number from 0 to 31",
                            "Prefabs/Layers: d: layer 'Ghost' is unknown"}));
}

TEST_F(TemplateLoading, PlacementParentAndDisabledComponents) {
    GameObject* holder = runtime.CreateObject("holder");
    holder->transform().SetPosition({10, 0});
    // The holder is moved and turned so that local and world values differ; under an untouched
    // parent the two overloads would give the same readings.
    holder->transform().SetRotation(90);
    auto tpl = Templates::Parse(R"({"name":"p","position":[1,0],"components":[
        {"type":"TplMover","enabled":false},{"type":"Camera","orthographicSize":3.5}]})",
                                "Prefabs/P");
    ASSERT_TRUE(tpl);

    GameObject* local = Templates::Instantiate(*tpl, &holder->transform());
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    EXPECT_EQ(local->transform().localPosition(), Vector2(1, 0)) << "without a position, the template's own";
    EXPECT_FALSE(local->GetComponent<TplMover>()->enabled());
    EXPECT_EQ(local->GetComponent<TplMover>()->awakeCount, 1) << "a disabled component still wakes";
    EXPECT_EQ(local->GetComponent<Camera>()->orthographicSize, 3.5f);

    // Position and angle are in world space here. Under a holder turned by 90, a world angle of 45
    // means a local one of -45; taken as local, 45 would read back as 135.
    GameObject* placed = Templates::Instantiate(*tpl, Vector2(3, 4), 45.0f, &holder->transform());
    EXPECT_NEAR(placed->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(placed->transform().position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(placed->transform().rotation(), 45.0f, 1e-3f);
    EXPECT_TRUE(Errors().empty());
}
