// The main menu's top bar and the skins menu: the rewarded-advert button is there exactly while
// the skins menu is open, however the menu goes away.
#include <gtest/gtest.h>

#include "menus/BackManager.h"
#include "menus/TopMenuBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/SceneLoading.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/SkinsMenu.h"
#include "tests/menus/MenuTestSupport.h"

using namespace vk;

namespace {

struct TopMenuBehaviourTest : test::MenuFixture {
    TopMenuBehaviour* bar = nullptr;

    void SetUp() override {
        MenuFixture::SetUp();
        OpenMenu();
    }
    void OpenMenu() {
        runtime_->SetSceneLoader(
            [](Runtime& r, const std::string& name) { return SceneLoading::Build(r, name); });
        runtime_->LoadScene("MainMenu");
        runtime_->FlushSceneLoad();
        Frames(1, 0.02f);
        bar = runtime_->FindObjectOfType<TopMenuBehaviour>();
    }
    bool AdButtonShown() const { return bar->rewardedAdButton->gameObject().activeInHierarchy(); }
    SkinsMenu* OpenSkinsMenu() {
        runtime_->Find("SkinsButton")->GetComponent<Button>()->Click();
        Frames(1, 0.02f);
        return runtime_->FindObjectOfType<SkinsMenu>();
    }
};

}  // namespace

TEST_F(TopMenuBehaviourTest, TheAdButtonIsShownOnlyWhileTheSkinsMenuIsOpen) {
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->rewardedAdButton);
    EXPECT_FALSE(AdButtonShown());

    ASSERT_NE(OpenSkinsMenu(), nullptr);
    EXPECT_TRUE(AdButtonShown());
    EXPECT_TRUE(BackManager::instance()->Dispatch()) << "the back key closes the skins menu";
    EXPECT_FALSE(AdButtonShown()) << "gone as the menu starts closing";
    Seconds(0.5f);
    EXPECT_EQ(runtime_->FindObjectOfType<SkinsMenu>(), nullptr);
    EXPECT_FALSE(AdButtonShown());

    // A menu destroyed without closing (as a scene change does) takes the button with it.
    SkinsMenu* menu = OpenSkinsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(AdButtonShown());
    runtime_->Destroy(&menu->gameObject());
    Frames(1, 0.02f);
    EXPECT_FALSE(AdButtonShown());
}

TEST_F(TopMenuBehaviourTest, ABarThatIsGoneNoLongerListens) {
    Ref<Button> adButton = bar->rewardedAdButton;
    runtime_->Destroy(&bar->gameObject());
    Frames(1, 0.02f);
    ASSERT_TRUE(adButton) << "the button lives beside the bar, not in it";
    SkinsMenuEvents::SkinsMenuOpenned.Rise();  // would touch the destroyed bar if it still listened
    EXPECT_FALSE(adButton->gameObject().activeSelf());
}

// Every button of the bar stays whole on screen from a tablet to the tallest phone (the bar is
// wider than a 9:21 screen at its full size).
TEST_F(TopMenuBehaviourTest, TheBarsButtonsStayOnScreenOnEveryShape) {
    struct Case {
        const char* shape;
        int width, height;
    } cases[] = {{"3:4", 720, 960}, {"9:16", 540, 960}, {"9:19.5", 540, 1170}, {"9:21", 540, 1260}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Screen::SetSize(c.width, c.height);
        OpenMenu();
        SkinsMenuEvents::SkinsMenuOpenned.Rise();  // the advert button too
        Frames(1, 0.02f);
        for (const Button* button :
             {bar->CoinButton.get(), bar->OptionsButton.get(), bar->rewardedAdButton.get()}) {
            ASSERT_NE(button, nullptr);
            SCOPED_TRACE(button->gameObject().name);
            ASSERT_TRUE(button->gameObject().activeInHierarchy());
            Vector2 corners[4];
            button->gameObject().GetComponent<RectTransform>()->GetWorldCorners(corners);
            for (const Vector2& corner : corners) {
                EXPECT_GE(corner.x, 0.0f);
                EXPECT_LE(corner.x, static_cast<float>(c.width));
                EXPECT_GE(corner.y, 0.0f);
                EXPECT_LE(corner.y, static_cast<float>(c.height));
            }
        }
        SkinsMenuEvents::SkinsMenuClosed.Rise();
    }
}
