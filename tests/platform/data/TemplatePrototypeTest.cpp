#include <gtest/gtest.h>

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/ObjectTreeWriter.h"
#include "platform/data/SceneLoading.h"
#include "platform/data/TemplatePrototype.h"
#include "tests/platform/data/TemplateTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// Writes its mode only when asked for it by name on reading: a copy made from its record would
// miss the field, so its templates must be built the usual way.
class TplOneWay : public Component {
    VK_COMPONENT(TplOneWay)
public:
    std::string mode = "idle";
    void Reflect(Reflector& r) override {
        if (r.IsReading()) r.Field("mode", mode);
    }
};
VK_REGISTER_COMPONENT(TplOneWay);

// What a built tree is, as far as play can tell: its file form, and its components in the order
// the runtime calls them.
std::string Shape(GameObject& root) {
    std::vector<GameObject*> outside;
    std::string out = WriteObjectTree(root, outside).dump();
    std::vector<std::pair<unsigned long long, std::string>> order;
    std::vector<GameObject*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i) {
        for (Component* c : tree[i]->AllComponents())
            order.emplace_back(c->attachOrder(),
                               tree[i]->name + ":" + c->TypeName() + (c->enabled() ? "" : " (off)"));
        for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->gameObject());
    }
    std::sort(order.begin(), order.end());
    for (const auto& [seq, name] : order) out += "\n" + name;
    for (GameObject* o : tree)
        out += "\n" + o->name + (o->activeInHierarchy() ? " active" : " inactive") +
               (o->transform().hasChanged ? " moved" : "");
    return out;
}

// Every root of a runtime's scene in the runtime's order, as Shape sees it.
std::string SceneShape(Runtime& rt) {
    std::string out;
    for (const auto& o : rt.Objects())
        if (!o->transform().parent()) out += Shape(*o) + "\n--\n";
    return out;
}

struct TemplatePrototypes : TemplateFixture {
    // A second runtime, so the built and the copied tree never share a runtime's counters.
    std::string Built(const Template& tpl) {
        Runtime other;
        GameObject* root = Templates::Instantiate(tpl);
        return root ? Shape(*root) : "nothing";
    }
    std::string Copied(const TemplatePrototype& prototype) {
        Runtime other;
        GameObject* root = nullptr;
        {
            Runtime::AwakeBatch batch(other);
            root = prototype.Instantiate(other, nullptr);
        }
        return root ? Shape(*root) : "nothing";
    }
};

// An instance whose override adds a component to its root after its children were built, so attachment order
// differs from tree order; an inactive child, a disabled component, references both ways.
constexpr const char* kInterleaved = R"({
  "name": "Room",
  "children": [
    {"template": "Prefabs/Enemy", "name": "Guard", "overrides": {
       "": {"components": [{"type": "TplDoor"}]},
       "TplMover": {"target": {"ref": "exit"}}}},
    {"name": "Exit", "id": "exit", "active": false, "rotation": 30, "scale": [2, 1],
     "components": [{"type": "TplBody", "enabled": false, "mass": 4},
                    {"type": "TplMover", "target": "Guard/Body", "body": {"path": "Guard/Body"}}]}
  ]
})";

}  // namespace

TEST_F(TemplatePrototypes, CopiesComeOutAsTheBuilderMakesThem) {
    struct Case {
        const char* what;
        std::shared_ptr<const Template> tpl;
    };
    const Case cases[] = {
        {"nested instances with overrides", Templates::Load("Levels/Level3")},
        {"event lists with every kind of argument", Templates::Load("Levels/Wiring")},
        {"a template placing a template", Templates::Load("Prefabs/Elite")},
        {"components added by an override", Templates::Parse(kInterleaved, "Levels/Interleaved")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.tpl);
        auto prototype = TemplatePrototype::Make(*c.tpl);
        ASSERT_TRUE(prototype) << "every component of these files copies from data";
        EXPECT_EQ(Copied(*prototype), Built(*c.tpl));
    }
}

TEST_F(TemplatePrototypes, CopiesWakeUpAndReferToTheirOwnTree) {
    auto tpl = Templates::Parse(kInterleaved, "Levels/Interleaved");
    ASSERT_TRUE(tpl);
    auto prototype = TemplatePrototype::Make(*tpl);
    ASSERT_TRUE(prototype);
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    {
        Runtime::AwakeBatch batch(runtime);
        first = prototype->Instantiate(runtime, nullptr);
        second = prototype->Instantiate(runtime, nullptr);
    }
    ASSERT_TRUE(first && second);
    auto* guard = At(first, "Guard")->GetComponent<TplMover>();
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->awakeCount, 1);
    EXPECT_EQ(guard->target.get(), At(first, "Exit"));
    EXPECT_NE(guard->target.get(), At(second, "Exit"));
    // The exit is inactive: its mover has not woken, but its references are in place.
    auto* exit = At(first, "Exit")->GetComponent<TplMover>();
    EXPECT_EQ(exit->awakeCount, 0);
    EXPECT_EQ(exit->body.get(), At(first, "Guard/Body")->GetComponent<TplBody>());
}

TEST_F(TemplatePrototypes, AComponentThatReadsWhatItNeverWritesIsBuiltAsUsual) {
    auto tpl = Templates::Parse(R"({"name": "Odd", "components": [{"type": "TplOneWay", "mode": "busy"}]})",
                                "Prefabs/Odd");
    ASSERT_TRUE(tpl);
    EXPECT_FALSE(TemplatePrototype::Make(*tpl));
}

TEST_F(TemplatePrototypes, InstantiatingByPathUsesThemOnlyWhenAsked) {
    Templates::UsePrototypes(true);
    GameObject* placed = Templates::Instantiate("Levels/Level3", Vector2{3, 4}, 90.0f);
    Templates::UsePrototypes(false);
    GameObject* built = Templates::Instantiate("Levels/Level3", Vector2{3, 4}, 90.0f);
    ASSERT_TRUE(placed && built);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(placed->transform().position(), built->transform().position());
    EXPECT_EQ(placed->transform().rotation(), built->transform().rotation());
    // The mover in the second enemy took its overrides in both.
    auto* copied = At(placed, "Enemy (2)")->GetComponent<TplMover>();
    auto* read = At(built, "Enemy (2)")->GetComponent<TplMover>();
    ASSERT_TRUE(copied && read);
    EXPECT_EQ(copied->target.get(), At(placed, "Door"));
    EXPECT_EQ(read->target.get(), At(built, "Door"));
    EXPECT_EQ(copied->waypoints.size(), read->waypoints.size());
}

TEST_F(TemplatePrototypes, AScenePlaysLikeItsFileRootByRootWithReferencesAcrossRoots) {
    auto scene = Templates::Load("Scenes/First");
    ASSERT_TRUE(scene);
    ASSERT_TRUE(TemplatePrototype::Make(*scene)) << "the scene copies from data";
    struct Loaded {
        std::string shape;
        bool spawnerSawItsEnemy = false;
    };
    auto load = [](bool prototypes) {
        Loaded out;
        Runtime rt;
        SceneLoading::Install(rt);
        Templates::UsePrototypes(prototypes);
        rt.LoadScene("First");
        rt.FlushSceneLoad();
        Templates::UsePrototypes(false);
        out.shape = SceneShape(rt);
        auto* spawner = rt.Find("Spawner")->GetComponent<TplMover>();
        out.spawnerSawItsEnemy = spawner->awakeSawTarget && spawner->target.get() == rt.Find("Enemy");
        return out;
    };
    const Loaded built = load(false);
    const Loaded copied = load(true);
    EXPECT_EQ(copied.shape, built.shape);
    EXPECT_TRUE(built.spawnerSawItsEnemy);
    EXPECT_TRUE(copied.spawnerSawItsEnemy);
    EXPECT_TRUE(Errors().empty());
}
