/*
 * Checks how canvas groups combine along the parent chain and what the result does to drawing and
 * input. The folded state of an object is asked for directly with GroupStateOf, then seen through
 * renderer counts and through taps on stacked buttons. The last test compares the shorter
 * interactable query with the full fold over many combinations of flags.
 */
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct CanvasGroups : UIFixture {};

// Alpha multiplies down the chain, 0.5 * 0.4 = 0.2, while one false flag on an enabled group is
// enough to switch that flag off for what lies below it. The panel sits above the inner group, so
// it still blocks raycasts.
TEST_F(CanvasGroups, NestedGroupsMultiplyAndGateTheirSubtree) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    RectTransform* row = MakeRect("Row", &panel->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    GameObject* leaf = runtime.CreateObject("Leaf", &row->transform());
    auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
    auto* inner = row->gameObject().AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.4f;
    EXPECT_NEAR(GroupStateOf(*leaf).alpha, 0.2f, 1e-6f);

    outer->interactable = false;
    inner->blocksRaycasts = false;
    GroupState s = GroupStateOf(*leaf);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
    EXPECT_TRUE(GroupStateOf(panel->gameObject()).blocksRaycasts);

    // Ignoring parents cuts the fold off at the inner group: the leaf keeps its 0.4 and no longer
    // sees the outer group's interactable flag.
    inner->ignoreParentGroups = true;
    s = GroupStateOf(*leaf);
    EXPECT_NEAR(s.alpha, 0.4f, 1e-6f);
    EXPECT_TRUE(s.interactable);

    // Disabling the inner group also drops its ignoreParentGroups, so the outer alpha of 0.5
    // applies again.
    inner->SetEnabled(false);
    s = GroupStateOf(*leaf);
    EXPECT_NEAR(s.alpha, 0.5f, 1e-6f);
    EXPECT_TRUE(s.blocksRaycasts) << "a disabled group has no say";
}

TEST_F(CanvasGroups, AlphaFadesWhatIsDrawnAndZeroDrawsNothing) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* a = MakeImage("A", canvas, {100, 100}, {50, 50});
    Image* b = MakeImage("B", &a->gameObject(), {0, 0}, {50, 50});
    auto* group = a->gameObject().AddComponent<CanvasGroup>();
    Renderer& renderer = Renderer::Of(runtime);
    Frame();
    // A and its child B give one command each, and the single canvas gives one screen layer.
    EXPECT_EQ(renderer.stats().commands, 2);
    EXPECT_EQ(renderer.stats().screenLayers, 1);

    group->alpha = 0.25f;
    b->color.a = 0.5f;
    // The group's alpha multiplies the image's own: 0.25 * 0.5 = 0.125.
    EXPECT_NEAR(b->DrawColor(GroupStateOf(b->gameObject()).alpha).a, 0.125f, 1e-6f);

    group->alpha = 0.0f;
    Frame();
    EXPECT_EQ(renderer.stats().commands, 0);
    // Alpha goes back to 1 first, so the zero counts that follow can only come from the disabled
    // canvas.
    group->alpha = 1.0f;
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(renderer.stats().commands, 0);
    EXPECT_EQ(renderer.stats().screenLayers, 0);
}

// The two buttons cover the same spot on canvases of different order. While the panel fades, its
// group refuses clicks but keeps blocksRaycasts on, so a tap reaches neither button. Once the
// group is interactable again, the same tap reaches only the upper one.
TEST_F(CanvasGroups, AFadingPanelIsNotInteractableButStillGuardsWhatIsBelow) {
    GameObject* hud = MakeCanvas("Hud", 0);
    auto* restart = MakeImage("Restart", hud, {100, 100}, {100, 100})->gameObject().AddComponent<Button>();
    GameObject* panel = MakeCanvas("Panel", 5);
    auto* ok = MakeImage("Ok", panel, {100, 100}, {100, 100})->gameObject().AddComponent<Button>();
    auto* group = panel->AddComponent<CanvasGroup>();
    int restarts = 0, oks = 0;
    restart->onClick.AddListener([&] { ++restarts; });
    ok->onClick.AddListener([&] { ++oks; });

    group->alpha = 0.999f;
    group->interactable = false;
    Frame();
    EXPECT_FALSE(ok->IsInteractable());
    Tap({100, 100});
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(restarts, 0);

    group->alpha = 1.0f;
    group->interactable = true;
    Tap({100, 100});
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(restarts, 0);
}

}  // namespace

// The quick question a selectable asks every frame gives what the whole fold gives, for every mix
// of interactable, ignore-parents and enabled groups along a line of objects (two on one of them).
TEST_F(CanvasGroups, TheInteractableAnswerMatchesTheFullFold) {
    GameObject* top = runtime.CreateObject("Top");
    GameObject* mid = runtime.CreateObject("Mid", &top->transform());
    GameObject* leaf = runtime.CreateObject("Leaf", &mid->transform());
    CanvasGroup* groups[] = {top->AddComponent<CanvasGroup>(), mid->AddComponent<CanvasGroup>(),
                             mid->AddComponent<CanvasGroup>(), leaf->AddComponent<CanvasGroup>()};
    // Twelve bits give four groups three flags each, 4096 cases. Group i uses bits 3i for
    // interactable, 3i + 1 for ignoring parents and 3i + 2 for being disabled. For bits = 9 the
    // first two groups are interactable and the third is not, so top answers true while mid and
    // leaf answer false.
    for (int bits = 0; bits < 1 << 12; ++bits) {
        for (int i = 0; i < 4; ++i) {
            groups[i]->interactable = bits >> (3 * i) & 1;
            groups[i]->ignoreParentGroups = bits >> (3 * i + 1) & 1;
            groups[i]->SetEnabled(!(bits >> (3 * i + 2) & 1));
        }
        for (GameObject* o : {top, mid, leaf})
            ASSERT_EQ(InteractableUnder(*o), GroupStateOf(*o).interactable)
                << "case " << bits << " at " << o->name;
    }
}
