// The options panel as the game builds it from its template: the switches show and save the
// profile's settings and are heard at once, the link buttons go to the device's address opener,
// exit shrinks the panel away once however often it is pressed, and the main menu's top bar opens
// it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/PurchaseRestore.h"
#include "menus/BackManager.h"
#include "menus/MenuSounds.h"
#include "menus/OptionsPanelController.h"
#include "menus/TopMenuBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoading.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuTestSupport.h"

using namespace vk;

namespace {

struct OptionsPanelControllerTest : test::MenuFixture {
    std::vector<std::string> opened;

    void SetUp() override {
        MenuFixture::SetUp();
        Device::SetUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override {
        Device::SetUrlOpener(nullptr);
        MenuFixture::TearDown();
    }
    OptionsPanelController* Open() {
        OptionsPanelController* panel = OptionsPanelController::Open();
        Frames(1, 0.02f);
        return panel;
    }
    void Press(OptionsPanelController* panel, const char* button) {
        Transform* found = panel->transform().Find(std::string("Body/") + button);
        ASSERT_NE(found, nullptr) << button;
        found->gameObject().GetComponent<Button>()->Click();
    }
    bool SavedSound() { return prefs_->LoadFromFile().sound; }
    bool SavedMusic() { return prefs_->LoadFromFile().music; }
};

}  // namespace

TEST_F(OptionsPanelControllerTest, OpensWithItsShadeAndPopInTheDeviceLanguage) {
    OptionsPanelController* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->menuPanel->transform().localScale().x, 0.2f) << "the body grows from nothing";
    EXPECT_LT(panel->backgroundImage->color.a, 0.5f);
    Seconds(0.4f);
    EXPECT_EQ(panel->menuPanel->transform().localScale().x, 1.0f);
    EXPECT_NEAR(panel->backgroundImage->color.a, 0.91f, 1e-5f);
    EXPECT_EQ(panel->label->text, "OPTIONS");
    EXPECT_EQ(panel->privacyText->text, "PRIVACY");
    EXPECT_EQ(panel->rateText->text, "RATE US");
    EXPECT_EQ(panel->ourGamesText->text, "MORE GAMES");
    EXPECT_EQ(BackManager::instance()->Count(), 1u) << "the back key reaches it";
}

// Switching sound on is the one press whose click is heard (it comes once sound is on); every
// press is saved at once.
TEST_F(OptionsPanelControllerTest, TheSoundSwitchShowsSavesAndIsHeard) {
    prefs_->playerData.sound = false;
    OptionsPanelController* panel = Open();
    EXPECT_EQ(panel->soundImage->sprite, panel->SoundOFF);
    EXPECT_FALSE(panel->IsSoundOn);

    const int clicks = ButtonSounds();
    Press(panel, "Switches/SoundButton");
    EXPECT_EQ(panel->soundImage->sprite, panel->SoundON);
    EXPECT_TRUE(prefs_->playerData.sound);
    EXPECT_TRUE(SavedSound());
    EXPECT_EQ(ButtonSounds(), clicks + 1) << "the click is heard once sound is on";

    Press(panel, "Switches/SoundButton");
    EXPECT_EQ(panel->soundImage->sprite, panel->SoundOFF);
    EXPECT_FALSE(SavedSound());
    EXPECT_EQ(ButtonSounds(), clicks + 1) << "switching off is silent";
    MenuSounds::PlayButton();
    EXPECT_EQ(ButtonSounds(), clicks + 1) << "and every later effect too";
}

TEST_F(OptionsPanelControllerTest, TheMusicSwitchSavesAndSetsTheMusicAtOnce) {
    AudioController& audio = *AudioController::instance();
    audio.PlayBackgroundMusicInLoop(0);
    Seconds(0.5f);
    ASSERT_EQ(audio.background->volume, 1.0f);
    OptionsPanelController* panel = Open();
    EXPECT_EQ(panel->musicImage->sprite, panel->MusicON);

    const int clicks = ButtonSounds();
    Press(panel, "Switches/MusicButton");
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    EXPECT_EQ(panel->musicImage->sprite, panel->MusicOFF);
    EXPECT_EQ(audio.background->volume, 0.0f) << "silent at once, not after a fade";
    EXPECT_FALSE(SavedMusic());

    Press(panel, "Switches/MusicButton");
    EXPECT_EQ(audio.background->volume, 1.0f);
    EXPECT_TRUE(audio.IsBackgroundPlaying());
    EXPECT_TRUE(SavedMusic());
}

// Pressed again during the out animation (or the back key then): one click, one animation, gone
// when the first one ends.
TEST_F(OptionsPanelControllerTest, ExitStartsOneAnimationHoweverOftenItIsPressed) {
    OptionsPanelController* panel = Open();
    Seconds(0.4f);
    Ref<GameObject> object = panel->gameObject().ref();
    const int clicks = ButtonSounds();
    Press(panel, "ExitButton");
    EXPECT_EQ(BackManager::instance()->Count(), 0u);
    Seconds(0.1f);
    const float halfway = panel->menuPanel->transform().localScale().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    Press(panel, "ExitButton");
    panel->OnBackAction();
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    EXPECT_TRUE(panel->currentlyInExit);
    Seconds(0.04f);
    EXPECT_LT(panel->menuPanel->transform().localScale().x, halfway) << "the first shrink goes on";
    Seconds(0.08f);
    EXPECT_FALSE(object) << "destroyed 0.2 s after the first press, not the last";
}

TEST_F(OptionsPanelControllerTest, TheLinkButtonsOpenTheConfiguredAddresses) {
    Globals& globals = *Globals::instance();
    OptionsPanelController* panel = Open();
    struct Case {
        const char* button;
        std::string address;
    };
    const Case cases[] = {{"RateButton", globals.rateAppLink},
                          {"OurGamesButton", globals.ourGamesLink},
                          // The game has no privacy menu: the button opens the policy itself.
                          {"PrivacyButton", globals.privacyPolicyLink}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_FALSE(c.address.empty());
        opened.clear();
        const int clicks = ButtonSounds();
        Press(panel, c.button);
        EXPECT_EQ(ButtonSounds(), clicks + 1);
        EXPECT_EQ(opened, std::vector<std::string>{c.address});
    }

    // A platform with no address for a button opens nothing.
    globals.rateAppLink.clear();
    opened.clear();
    Press(panel, "RateButton");
    EXPECT_TRUE(opened.empty());
}

TEST_F(OptionsPanelControllerTest, OnIOSTheOtherGamesButtonRestoresPurchases) {
    Globals::instance()->ios = true;
    int restores = 0;
    PurchaseRestore::Register([&restores] { ++restores; });
    OptionsPanelController* panel = Open();
    EXPECT_EQ(panel->ourGamesText->text, "RESTORE PURCHASES");
    Press(panel, "OurGamesButton");
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(opened.empty());
    PurchaseRestore::Register({});
}

// The top bar's options button shows only with a panel to open, and opens one panel at a time.
TEST_F(OptionsPanelControllerTest, TheMainMenuOptionsButtonOpensOnePanel) {
    runtime_->SetSceneLoader(
        [](Runtime& r, const std::string& name) { return SceneLoading::Build(r, name); });
    runtime_->LoadScene("MainMenu");
    runtime_->FlushSceneLoad();
    Frames(1, 0.02f);
    GameObject* button = runtime_->Find("OptionsButton");
    ASSERT_NE(button, nullptr) << "shown: the menu names its options panel";
    const int clicks = ButtonSounds();
    button->GetComponent<Button>()->Click();
    button->GetComponent<Button>()->Click();
    Frames(1, 0.02f);
    EXPECT_EQ(runtime_->FindObjectsOfType<OptionsPanelController>().size(), 1u);
    EXPECT_EQ(ButtonSounds(), clicks + 2);

    // A bar that names no panel.
    GameObject* bar = runtime_->CreateObject("Bar");
    bar->SetActive(false);
    GameObject* hidden = Templates::Instantiate("Prefabs/UI/RoundButton", &bar->transform());
    bar->AddComponent<TopMenuBehaviour>()->OptionsButton = Ref<Button>::From(hidden->GetComponent<Button>());
    bar->SetActive(true);
    EXPECT_FALSE(hidden->activeSelf()) << "without a panel the button is hidden, not dead";
}
