/*
 * Opens and closes a small panel and follows its shade, its body scale, its click sound and its
 * place in the BackManager. Opening fades the shade to 0.8 and pops the body to full size; closing
 * shrinks it in 0.2 s and then destroys or disables the object, as closeType says. SetUp leaves a
 * wired, hidden panel and an empty play log, from which each test calls Open.
 */
#include <gtest/gtest.h>

#include "menus/BackManager.h"
#include "menus/SmallPanelBehavior.h"
#include "platform/core/Screen.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/audio/AudioTestSupport.h"

using namespace vk;

namespace {

struct SmallPanelBehaviorTest : test::AudioFixture {
    SmallPanelBehavior* panel = nullptr;
    Image* background = nullptr;
    RectTransform* body = nullptr;

    void SetUp() override {
        AudioFixture::SetUp();
        Runtime& runtime = MakeRuntime();
        runtime.Add(std::make_unique<Tweener>());
        Controller();
        GameObject* root = runtime.CreateObject("TrophiesPanel");
        root->AddComponent<Canvas>();
        // Inactive while it is put together, so the panel wakes with both of its references set.
        root->SetActive(false);
        GameObject* shade = runtime.CreateObject("Shade", &root->transform());
        shade->AddComponent<RectTransform>();
        background = shade->AddComponent<Image>();
        // Starts opaque, so the alpha of 0 found by the first test must come from the panel
        // itself.
        background->color = {0, 0, 0, 1};
        GameObject* content = runtime.CreateObject("Body", &root->transform());
        body = content->AddComponent<RectTransform>();
        panel = root->AddComponent<SmallPanelBehavior>();
        panel->backgroundImage = Ref<Image>::From(background);
        panel->panelTransform = Ref<RectTransform>::From(body);
        root->SetActive(true);
        Frames(1, 0.02f);
        // Sounds are counted from here, so a test sees just those it causes.
        audio_->ClearPlayLog();
    }
    float Scale() const { return body->transform().localScale().x; }
};

}  // namespace

TEST_F(SmallPanelBehaviorTest, StartsHiddenAndOpensWithShadeAndPop) {
    EXPECT_EQ(background->color.a, 0.0f);
    EXPECT_EQ(Scale(), 0.0f);

    panel->Open();
    EXPECT_EQ(audio_->PlayCount("snd_button"), 1);
    EXPECT_EQ(BackManager::instance()->Count(), 1u) << "the back key reaches it while open";
    // 0.2 s into the 0.3 s pop the scale is above 1; two more frames go past the end, where it
    // rests at exactly 1.
    Frames(2, 0.1f);
    EXPECT_GT(Scale(), 1.0f) << "the back ease overshoots before it settles";
    EXPECT_GT(background->color.a, 0.75f);
    Frames(2, 0.1f);
    EXPECT_NEAR(background->color.a, 0.8f, 1e-5f);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(SmallPanelBehaviorTest, BackKeyClosesAndDestroysByDefault) {
    Ref<GameObject> object = panel->gameObject().ref();
    panel->Open();
    Frames(4, 0.1f);
    audio_->ClearPlayLog();
    EXPECT_TRUE(BackManager::instance()->Dispatch());
    EXPECT_EQ(audio_->PlayCount("snd_button"), 1);
    // It leaves the back list as the closing starts, while the object lives on until the shrink
    // ends.
    EXPECT_EQ(BackManager::instance()->Count(), 0u);
    Frames(1, 0.1f);
    EXPECT_TRUE(object);
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(background->color.a, 0.8f);
    Frames(2, 0.1f);
    EXPECT_FALSE(object) << "destroyed when the 0.2 s shrink ends";
}

TEST_F(SmallPanelBehaviorTest, DisableCloseKeepsThePanelForTheNextOpen) {
    panel->closeType = SmallPanelBehavior::CloseType::Disable;
    // A plain reference will do, because this close type keeps the object alive; the test of the
    // default close needs a Ref to see it go.
    GameObject& object = panel->gameObject();
    panel->Open();
    Frames(4, 0.1f);
    panel->Close();
    Frames(3, 0.1f);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FALSE(object.isDestroyed());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(background->color.a, 0.0f);

    // Open has to activate the object again itself, and the pop runs from the scale of 0 that
    // closing left.
    panel->Open();
    EXPECT_TRUE(object.activeSelf());
    Frames(4, 0.1f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_NEAR(background->color.a, 0.8f, 1e-5f);
}

TEST_F(SmallPanelBehaviorTest, ClosingWhileStillOpeningEndsClosed) {
    panel->closeType = SmallPanelBehavior::CloseType::Disable;
    panel->Open();
    // Closing at 0.05 s ends the shrink at 0.25 s, before the pop's own end at 0.3 s. A pop still
    // running would then bring the scale back to 1.
    Frames(1, 0.05f);
    panel->Close();  // the 0.3 s pop would end after the 0.2 s shrink
    Frames(5, 0.1f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(Scale(), 0.0f) << "the opening tween does not finish the pop behind the close";
}
