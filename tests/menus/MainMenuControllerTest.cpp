// The main menu scene as the game builds it: Play never does nothing, the mode buttons open by
// stars (and burst once), the picker comes back after a level unless a mode has just opened, the
// top bar follows the wallet, and the music starts or comes back to full.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/MenuScreens.h"
#include "menus/GameModeButton.h"
#include "menus/MainMenuController.h"
#include "menus/MoneyPanelController.h"
#include "menus/UI_LevelPicker.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoading.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"
#include "skins/SkinsManager.h"
#include "tests/menus/MenuTestSupport.h"

using namespace vk;

namespace {

struct MainMenuControllerTest : test::MenuFixture {
    MainMenuController* menu = nullptr;

    void TearDown() override {
        MainMenuController::hasToOpenPicker = false;
        MainMenuController::lastPlayedMode = GameMode::Non;
        MenuFixture::TearDown();
    }
    // The scene as the game loads it; a second call is the player coming back to the menu.
    void OpenMenu() {
        runtime_->SetSceneLoader(
            [](Runtime& r, const std::string& name) { return SceneLoading::Build(r, name); });
        runtime_->LoadScene("MainMenu");
        runtime_->FlushSceneLoad();
        Frames(1, 0.02f);
        menu = runtime_->FindObjectOfType<MainMenuController>();
        ASSERT_NE(menu, nullptr);
    }
    GameModeButton& Mode(const std::string& name) const {
        return *runtime_->Find(name)->GetComponent<GameModeButton>();
    }
    static bool Shown(const Ref<RectTransform>& r) { return r->gameObject().activeSelf(); }
    UI_LevelPicker* Picker() const { return runtime_->FindObjectOfType<UI_LevelPicker>(); }
};

}  // namespace

TEST_F(MainMenuControllerTest, PlayStartsTheNextStandardLevelOrOpensThePickerAtTheCatalogueEnd) {
    UseCatalogues(2, 1);
    ReachLevel(GameMode::Standard, 7);
    OpenMenu();
    menu->OnPlayButtonPressed();
    ASSERT_TRUE(Globals::instance()->gameData.LevelData());
    EXPECT_EQ(Globals::instance()->gameData.LevelData()->absoluteLevelId, 7);
    EXPECT_EQ(Picker(), nullptr);

    // Every level won: the unlocked id lies past the catalogue's end.
    TearDown();
    SetUp();
    UseCatalogues(2, 1);
    ReachLevel(GameMode::Standard, 2 * kLevelsPerWorld + 1);
    OpenMenu();
    const int clicks = ButtonSounds();
    menu->OnPlayButtonPressed();
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    ASSERT_NE(Picker(), nullptr) << "Play never does nothing";
    EXPECT_EQ(Picker()->gameMode, GameMode::Standard);
    menu->OnPlayButtonPressed();
    EXPECT_EQ(runtime_->FindObjectsOfType<UI_LevelPicker>().size(), 1u) << "one picker at a time";
}

TEST_F(MainMenuControllerTest, TheRocketModeOpensByStarsWithItsBurstOnce) {
    // 30 stars open the rocket mode in the game's tables: ten levels won with three stars.
    struct Case {
        int wonWithThree;
        bool open;
    } cases[] = {{9, false}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wonWithThree);
        TearDown();
        SetUp();
        ReachLevel(GameMode::Standard, c.wonWithThree + 1, 3);
        MainMenuController::hasToOpenPicker = true;  // back from a level
        MainMenuController::lastPlayedMode = GameMode::Standard;
        OpenMenu();
        GameModeButton& rocket = Mode("RocketModeButton");
        EXPECT_EQ(rocket.StarsRequired->gameObject().GetComponentInChildren<Text>(true)->text, "30");
        EXPECT_FALSE(rocket.modeButton->interactable) << "a newly opened mode shows its locked look first";
        EXPECT_EQ(Progress(GameMode::Rocket).IsUnlocked(), c.open) << "marked open (and saved) at once";
        EXPECT_EQ(Picker() != nullptr, !c.open) << "a mode that has just opened keeps the player here";
        Seconds(1.1f);
        EXPECT_EQ(rocket.modeButton->interactable, c.open);
        EXPECT_EQ(Shown(rocket.StarsCounter), c.open);
        EXPECT_EQ(Shown(rocket.StarsRequired), !c.open);
        EXPECT_EQ(rocket.explosionParticles->activeSelf(), c.open);
    }

    // The next menu start finds the mode open: no burst, and the picker comes back.
    OpenMenu();
    GameModeButton& rocket = Mode("RocketModeButton");
    EXPECT_TRUE(rocket.modeButton->interactable);
    EXPECT_FALSE(rocket.explosionParticles->activeSelf());
    EXPECT_EQ(rocket.StarsCounter->gameObject().GetComponentInChildren<Text>(true)->text, "0/60");
    ASSERT_NE(Picker(), nullptr);
    EXPECT_EQ(Picker()->gameMode, GameMode::Standard);
}

TEST_F(MainMenuControllerTest, TheTopBarFollowsTheWallet) {
    OpenMenu();
    MoneyPanelController* money = runtime_->FindObjectOfType<MoneyPanelController>();
    ASSERT_NE(money, nullptr);
    PlayerCurrency::SetMoney(12345);
    PlayerCurrency::AddGems(7);
    EXPECT_EQ(money->moneyText->text, "12345");
    EXPECT_EQ(money->gemsText->text, std::to_string(PlayerCurrency::Gems()));
    money->baseWidth = 330;
    money->widthPerCharacter = 32;
    money->StretchPanel();
    EXPECT_EQ(money->gameObject().GetComponent<RectTransform>()->size().x, 490.0f);
}

// The shop and skins screens live in folders above the menu: each button shows only while its
// screen is in the game, and then opens it with a click.
TEST_F(MainMenuControllerTest, AScreenButtonShowsOnlyWhileItsScreenExistsAndOpensIt) {
    struct Case {
        MenuScreen screen;
        const char* button;  // path under the menu canvas
    };
    const Case cases[] = {{MenuScreen::Shop, "Safe/TopBar/Money/ShopButton"},
                          {MenuScreen::SkinsMenu, "SkinsButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        int opened = 0;
        MenuScreens::Opener real = MenuScreens::Replace(c.screen, {});
        OpenMenu();
        Transform* button = menu->transform().Find(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->gameObject().activeSelf());

        MenuScreens::Replace(c.screen, [&opened] { ++opened; });
        OpenMenu();
        button = menu->transform().Find(c.button);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        const int clicks = ButtonSounds();
        button->gameObject().GetComponent<Button>()->Click();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(ButtonSounds(), clicks + 1);
        MenuScreens::Replace(c.screen, std::move(real));
    }
}

// The gunner before the wheel wears what is equipped, and changes the moment something else is.
TEST_F(MainMenuControllerTest, TheCharacterFollowsTheEquippedSkins) {
    OpenMenu();
    SkinsManager& skins = *SkinsManager::instance();
    EXPECT_EQ(menu->guyRenderer->sprite, "skin_001_body_main_panel");
    EXPECT_EQ(menu->gunLeftRenderer->sprite, "skin_001_gun");

    skins.EquipSkin(skins.GetSkinData("skin_007_gun"));
    EXPECT_EQ(menu->gunLeftRenderer->sprite, "skin_007_gun");
    EXPECT_EQ(menu->gunRightRenderer->sprite, "skin_007_gun");
    EXPECT_EQ(menu->guyRenderer->sprite, "skin_001_body_main_panel");

    skins.EquipSkin(skins.GetSkinData("skin_004_body"));
    EXPECT_EQ(menu->guyRenderer->sprite, "skin_004_body_main_panel");
    ASSERT_TRUE(menu->skinsButtonIcon);
    EXPECT_EQ(menu->skinsButtonIcon->sprite, skins.GetSkinData("skin_004_body")->previewImage)
        << "the skins button shows the body worn";

    // A menu opened later starts in them; the old one no longer listens.
    OpenMenu();
    EXPECT_EQ(menu->guyRenderer->sprite, "skin_004_body_main_panel");
    EXPECT_EQ(menu->gunRightRenderer->sprite, "skin_007_gun");
}

TEST_F(MainMenuControllerTest, TheMenuStartsTheMusicOrBringsItBackToFull) {
    OpenMenu();
    AudioController& audio = *AudioController::instance();
    EXPECT_TRUE(audio.IsBackgroundPlaying());
    ASSERT_TRUE(audio.background->clip());
    EXPECT_EQ(audio.background->clip()->name, "msc_game_1");

    // A level lowers and muffles it; the next menu lifts both at once.
    audio.SetBackgroundVolume(0.37f, 0.0f);
    audio.SetBackgroundLowPassFilter(1610.0f);
    OpenMenu();
    EXPECT_EQ(audio.background->volume, 1.0f);
    EXPECT_FALSE(audio.background->gameObject().GetComponent<AudioLowPassFilter>()->enabled());
}
