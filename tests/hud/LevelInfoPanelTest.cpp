// The level-information panel as shipped: an ordinary level's panel comes in and leaves by itself
// on the set times, the bonus one waits for OK, and it shows the level's number and ammunition.
#include <gtest/gtest.h>

#include "hud/LevelInfoPanel.h"
#include "levels/GameplayeHelper.h"
#include "platform/core/GameObject.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

struct LevelInfoPanelTest : test::HudFixture {
    // Instantiates the shipped template and keeps its reference before anything else can fail,
    // then calls Initialize and AnimateIN in that order, so a check made right after Open sees the
    // panel at the very start of its way in. Null comes back when the template or its component is
    // absent, so callers assert on the result before using it.
    LevelInfoPanel* Open(bool bonus, const std::string& picture) {
        GameObject* obj = Templates::Instantiate("Prefabs/UI/LevelInfoPanel");
        if (!obj) return nullptr;
        root = obj->ref();
        auto* panel = obj->GetComponent<LevelInfoPanel>();
        if (!panel) return nullptr;
        panel->Initialize(bonus, picture);
        panel->AnimateIN();
        return panel;
    }
    // Read as a bool to learn whether the panel's object still exists, which the raw pointer
    // returned by Open cannot tell.
    Ref<GameObject> root;
};

}  // namespace

TEST_F(LevelInfoPanelTest, AnOrdinaryLevelsPanelIsInAfterSixTenthsAndGoneEightTenthsLater) {
    GameplayeHelper::InitializeGameData(GameMode::Standard, 23);  // world 2, level 3
    LevelInfoPanel* panel = Open(false, "shot_grenade");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->scalableContent && panel->ShadowPanel && panel->levelNumberText &&
                panel->ammoInfoImage);
    RectTransform* body = panel->scalableContent.get();
    EXPECT_EQ(body->transform().localScale().x, 0.0f);
    EXPECT_EQ(body->anchoredPosition().y, 0.0f);
    EXPECT_EQ(panel->ShadowPanel->alpha, 0.0f);
    EXPECT_EQ(panel->levelNumberText->text, "LEVEL: 3") << "the number inside its world";
    EXPECT_TRUE(panel->StandardElements->activeSelf());
    EXPECT_FALSE(panel->BonusElements->activeSelf());
    EXPECT_EQ(panel->ammoInfoImage->sprite, "shot_grenade");
    EXPECT_EQ(panel->ammoInfoImage->rectTransform()->sizeDelta(), panel->ammoInfoImage->NativeSize());

    // This runs 31 frames of 0.02 s, one frame past the 0.6 s way in.
    Seconds(0.62f);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(body->anchoredPosition().y, panel->finalPanelHeight);
    EXPECT_FLOAT_EQ(panel->ShadowPanel->alpha, 1.0f);
    // 1.32 s have now passed, short of the 1.4 s (0.6 + 0.8) at which the panel goes. The next
    // 0.14 s lead to 1.46 s, and from then on only root may be read.
    Seconds(0.7f);
    ASSERT_TRUE(root) << "still fading out";
    Seconds(0.14f);
    EXPECT_FALSE(root) << "gone 0.8 s after it was in, by itself";
}

TEST_F(LevelInfoPanelTest, TheBonusPanelWaitsForOKAndKeepsItsPictureWithoutOne) {
    LevelInfoPanel* panel = Open(true, "");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->StandardElements->activeSelf());
    EXPECT_TRUE(panel->BonusElements->activeSelf());
    EXPECT_EQ(panel->ammoInfoImage->sprite, "shot_bullet") << "no picture given: the template's stays";

    // An ordinary panel would have been gone after 1.4 s, so still being here shows that no timer
    // closes this one.
    Seconds(10.0f);
    ASSERT_TRUE(root) << "a bonus panel stays until OK";
    ASSERT_TRUE(panel->OKButton);
    panel->OKButton->Click();
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_FALSE(panel->OKButton->interactable);
    Seconds(1.0f);
    EXPECT_FALSE(root);
}
