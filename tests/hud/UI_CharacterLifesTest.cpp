// The lives row: hearts are spent from the end and a rebuilt row starts full.
#include <gtest/gtest.h>

#include "hud/UI_CharacterLifes.h"
#include "hud/UI_Heart.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {

class UI_CharacterLifesTest : public test::RuntimeFixture {
protected:
    // Builds the row in code under a canvas instead of from a template, so no hearts exist until
    // SetHeartsCount is called.
    UI_CharacterLifes* Row() {
        GameObject* hud = runtime_->CreateObject("HUD");
        hud->AddComponent<Canvas>();
        GameObject* row = runtime_->CreateObject("Lifes");
        row->transform().SetParent(&hud->transform(), false);
        return row->AddComponent<UI_CharacterLifes>();
    }
    // A heart counts as shown only when it, its image and the image's enabled flag are all there.
    // Spent hearts stay in the list and read as false.
    static std::vector<bool> Shown(UI_CharacterLifes* row) {
        std::vector<bool> out;
        for (auto& heart : row->Hearts())
            out.push_back(heart && heart->heartImage && heart->heartImage->enabled());
        return out;
    }
};

TEST_F(UI_CharacterLifesTest, HeartsAreUsedFromTheLastAndNeverBelowZero) {
    UI_CharacterLifes* row = Row();
    row->SetHeartsCount(3);
    ASSERT_EQ(row->Hearts().size(), 3u);
    EXPECT_EQ(row->LifesLeft(), 3);
    EXPECT_EQ(Shown(row), (std::vector<bool>{true, true, true}));

    row->UseHeart();
    EXPECT_EQ(row->LifesLeft(), 2);
    EXPECT_EQ(Shown(row), (std::vector<bool>{true, true, false}));
    row->UseHeart();
    row->UseHeart();
    // Three calls are made with two hearts left; the surplus one must leave the count at 0 and not
    // at -1.
    row->UseHeart();  // nothing left to use
    EXPECT_EQ(row->LifesLeft(), 0);
    EXPECT_EQ(Shown(row), (std::vector<bool>{false, false, false}));
}

TEST_F(UI_CharacterLifesTest, SettingTheCountAgainRebuildsAFullRow) {
    UI_CharacterLifes* row = Row();
    row->SetHeartsCount(2);
    // Spending a heart first proves that the rebuild forgets it: a carried-over loss would leave 3
    // of 4.
    row->UseHeart();
    row->SetHeartsCount(4);
    // Until this tick the two old hearts may still be children beside the four new ones, so
    // counting earlier could give 6.
    runtime_->Tick(0.02f);  // the old hearts go at the end of the frame
    EXPECT_EQ(row->LifesLeft(), 4);
    EXPECT_EQ(row->gameObject().transform().children().size(), 4u);
}

}  // namespace
