// The level picker over made-up catalogues: which worlds its few sections show when it opens and
// where it scrolls to, how scrolling past either end hands a section the next world without the
// view jumping, the tile looks, and opening a closed world by a rewarded advert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "menus/UI_LevelPicker.h"
#include "menus/UI_LevelSection.h"
#include "menus/UI_LevelTile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/menus/MenuTestSupport.h"

using namespace vk;

namespace {

struct UI_LevelPickerTest : test::MenuFixture {
    UI_LevelPicker* picker = nullptr;

    std::vector<test::TestClip> Clips() const override {
        std::vector<test::TestClip> clips = test::DefaultClips();
        clips.push_back({UI_LevelTile::kLockedSound, 0.2f});
        return clips;
    }

    UI_LevelPicker* Open(GameMode mode) {
        GameObject* obj = Templates::Instantiate("Prefabs/UI/LevelPicker");
        picker = obj ? obj->GetComponent<UI_LevelPicker>() : nullptr;
        if (picker) picker->InitializeLevelPicker(mode);
        Frames(1, 0.02f);
        return picker;
    }
    std::vector<int> ShownWorlds() const {
        std::vector<int> ids;
        for (UI_LevelSection* s : picker->sectionList) ids.push_back(s->worldId());
        return ids;
    }
    ScrollRect& Scroll() const { return *picker->scroll.get(); }
    // Where a section's top sits on screen (moves when the view jumps).
    static float ScreenTop(UI_LevelSection& s) {
        Vector2 corners[4];
        s.rectTransform->GetWorldCorners(corners);
        return corners[1].y;
    }
    UI_LevelSection* Section(int world) const {
        for (UI_LevelSection* s : picker->sectionList)
            if (s->worldId() == world) return s;
        return nullptr;
    }
};

}  // namespace

TEST_F(UI_LevelPickerTest, OpensOnTheWorldOfTheLastUnlockedLevel) {
    struct Case {
        GameMode mode;
        int worlds;
        int lastWorld;  // 0: the last unlocked level is not in the catalogue
        std::vector<int> shown;
        float position;  // the vertical scroll position; 1 is the top, where a new view rests
        bool comingSoon;
    } cases[] = {
        {GameMode::Standard, 10, 1, {1, 2, 3}, 1.0f, false},
        {GameMode::Standard, 10, 9, {8, 9, 10}, 0.5f, false},
        {GameMode::Standard, 10, 10, {8, 9, 10}, 0.0f, true},
        {GameMode::Standard, 10, 0, {8, 9, 10}, 0.0f, true},
        {GameMode::Standard, 2, 1, {1, 2}, 1.0f, false},  // fewer worlds than sections
        {GameMode::Rocket, 2, 1, {1, 2}, 1.0f, false},
        {GameMode::Rocket, 6, 6, {3, 4, 5, 6}, 0.0f, true},
        {GameMode::Rocket, 6, 4, {3, 4, 5, 6}, 1.0f - 1.0f / 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)) + " " + std::to_string(c.worlds) +
                     " worlds, last in " + std::to_string(c.lastWorld));
        TearDown();
        SetUp();
        UseCatalogues(c.worlds, c.worlds);
        const int last = c.lastWorld ? FirstLevelOfWorld(c.lastWorld) + 3 : c.worlds * kLevelsPerWorld + 1;
        ReachLevel(c.mode, last);
        ASSERT_TRUE(Open(c.mode));
        EXPECT_EQ(ShownWorlds(), c.shown);
        EXPECT_NEAR(Scroll().verticalNormalizedPosition(), c.position, 0.01f);
        EXPECT_EQ(picker->moreLevelsPanel != nullptr, c.comingSoon);
    }
}

TEST_F(UI_LevelPickerTest, ScrollingPastAnEndHandsTheLeavingSectionTheNextWorldWithoutAJump) {
    UseCatalogues(5, 1);
    ASSERT_TRUE(Open(GameMode::Standard));
    ASSERT_EQ(ShownWorlds(), (std::vector<int>{1, 2, 3}));

    // Pulled past the top while world 1 shows: nothing to bring in.
    RectTransform* content = picker->UI_LevelsVerticalLine.get();
    content->SetAnchoredPosition({0, -80});
    Frames(1, 0.02f);
    EXPECT_EQ(ShownWorlds(), (std::vector<int>{1, 2, 3}));
    Frames(60, 0.02f);

    Scroll().SetVerticalNormalizedPosition(0.0f);
    const float world3Top = ScreenTop(*Section(3));
    Frames(1, 0.02f);
    EXPECT_EQ(ShownWorlds(), (std::vector<int>{2, 3, 4}));
    EXPECT_NEAR(ScreenTop(*Section(3)), world3Top, 1.0f) << "the sections in view stay where they were";
    EXPECT_EQ(picker->moreLevelsPanel, nullptr);

    Frames(1, 0.02f);  // the view reports the move the picker made
    Scroll().SetVerticalNormalizedPosition(0.0f);
    Frames(2, 0.02f);
    EXPECT_EQ(ShownWorlds(), (std::vector<int>{3, 4, 5}));
    Scroll().SetVerticalNormalizedPosition(0.0f);
    Frames(2, 0.02f);
    EXPECT_EQ(ShownWorlds(), (std::vector<int>{3, 4, 5})) << "the last world stays at the bottom";
    ASSERT_NE(picker->moreLevelsPanel, nullptr);
    EXPECT_TRUE(picker->moreLevelsPanel->activeSelf());
    const Transform& line = content->transform();
    EXPECT_EQ(line.GetChild(line.childCount() - 1), &picker->moreLevelsPanel->transform())
        << "the coming-soon block comes after the last world";

    // Back up past the top: world 2 comes back in above, the block goes.
    content->SetAnchoredPosition({0, -80});
    const float pulledWorld3Top = ScreenTop(*Section(3));
    Frames(1, 0.02f);
    EXPECT_EQ(ShownWorlds(), (std::vector<int>{2, 3, 4}));
    EXPECT_NEAR(ScreenTop(*Section(3)), pulledWorld3Top, 5.0f) << "only the elastic pull back of one frame";
    EXPECT_FALSE(picker->moreLevelsPanel->activeSelf());
    EXPECT_EQ(line.GetChild(0), &Section(2)->transform());
}

TEST_F(UI_LevelPickerTest, TilesShowNumberStarsAndLocksAndAreNamedForScripts) {
    UseCatalogues(3, 1);
    GameModeProgress& progress = Progress(GameMode::Standard);
    ReachLevel(GameMode::Standard, 25, 2);
    progress.SetLevelScore(22, 3);
    progress.GetLevelStatus(30).isAdWatched = true;  // a locked level opened by an advert shows open
    ASSERT_TRUE(Open(GameMode::Standard));
    struct Case {
        int level;
        const char* sprite;
        const char* pressed;
        const char* stars;
        bool interactable;
    } cases[] = {
        {21, "level_tile", "level_tile_pressed", "tile_stars_2", true},
        {22, "level_tile_max", "level_tile_max_pressed", "tile_stars_3", true},
        {25, "level_tile", "level_tile_pressed", "tile_stars_0", true},
        {26, "level_tile_locked", nullptr, "tile_stars_0", false},
        {30, "level_tile", "level_tile_pressed", "tile_stars_0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameObject* obj = runtime_->Find("LevelTile_" + std::to_string(c.level));
        ASSERT_NE(obj, nullptr);
        auto* tile = obj->GetComponent<UI_LevelTile>();
        EXPECT_EQ(tile->LevelNumber->text, std::to_string(c.level - 20)) << "the number within its world";
        EXPECT_EQ(obj->GetComponent<Image>()->sprite, c.sprite);
        if (c.pressed) {
            EXPECT_EQ(obj->GetComponent<Button>()->pressedSprite, c.pressed);
        }
        EXPECT_EQ(tile->StarsImage->sprite, c.stars);
        EXPECT_EQ(obj->GetComponent<Button>()->interactable, c.interactable);
        EXPECT_EQ(tile->LevelNumber->color, c.level == 22 ? tile->fullStarColor : tile->basicColor);
    }
}

// A locked tile does not start its level, but a press on it is answered: the lock's knock, a
// shake that dies away, and a log line; a second press restarts the shake rather than adding one.
TEST_F(UI_LevelPickerTest, ALockedTileAnswersAPressWithoutStartingItsLevel) {
    ReachLevel(GameMode::Standard, 3);
    ASSERT_TRUE(Open(GameMode::Standard));
    Seconds(1.0f);  // slid in: the picker takes presses
    GameObject* locked = runtime_->Find("LevelTile_5");
    ASSERT_NE(locked, nullptr);
    LogCapture log;
    PointerEvent press{};
    locked->GetComponent<Button>()->OnPointerClick(press);
    EXPECT_EQ(audio_->PlayCount("snd_locked"), 1);
    EXPECT_EQ(ButtonSounds(), 0) << "not the click of a level that starts";
    EXPECT_EQ(log.Count("Level picker: level 5 is locked"), 1);
    EXPECT_FALSE(Globals::instance()->gameData.LevelData()) << "no level was chosen";
    Seconds(0.06f);
    EXPECT_NE(locked->transform().localRotation(), 0.0f) << "it shakes";
    locked->GetComponent<Button>()->OnPointerClick(press);
    Seconds(UI_LevelTile::kShakeTime - 0.04f);
    EXPECT_NE(locked->transform().localRotation(), 0.0f) << "the second press started the shake again";
    Seconds(0.1f);
    EXPECT_EQ(locked->transform().localRotation(), 0.0f) << "and it comes to rest upright";

    // An open tile is not shaken, and presses as before.
    GameObject* open = runtime_->Find("LevelTile_3");
    open->GetComponent<Button>()->OnPointerClick(press);
    EXPECT_EQ(audio_->PlayCount("snd_locked"), 2);
    EXPECT_EQ(ButtonSounds(), 1);
    ASSERT_TRUE(Globals::instance()->gameData.LevelData());
    EXPECT_EQ(Globals::instance()->gameData.LevelData()->absoluteLevelId, 3);
}

TEST_F(UI_LevelPickerTest, ARewardedAdvertOpensAClosedWorldOnlyWhenItPays) {
    test::ScriptedAdsProvider* ads = nullptr;
    AdsController::SetProviderFactory([&ads](Component&) {
        auto p = std::make_unique<test::ScriptedAdsProvider>();
        ads = p.get();
        return p;
    });
    AdsController::instance();
    AdsController::SetProviderFactory({});
    ASSERT_NE(ads, nullptr);
    UseCatalogues(1, 2, 500);  // rocket worlds need far more stars than the player has
    ASSERT_TRUE(Open(GameMode::Rocket));
    UI_LevelSection* closed = Section(2);
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->blockingPanel->activeSelf());
    EXPECT_EQ(closed->starsToUnlockText->text, "500");
    EXPECT_FALSE(closed->adButton->interactable) << "no advert is ready yet";

    ads->rewardedReady = true;
    Seconds(0.6f);
    EXPECT_TRUE(closed->adButton->interactable) << "checked again every half second";

    closed->UnlockWorldWithAd();
    EXPECT_EQ(ads->calls.back(), "ShowRewardedAd");
    ads->OnRewardedAdClosed.Rise();  // closed early: no reward
    EXPECT_TRUE(closed->blockingPanel->activeSelf());
    EXPECT_FALSE(Progress(GameMode::Rocket).GetLevelStatus(FirstLevelOfWorld(2)).isAdWatched);

    closed->UnlockWorldWithAd();
    ads->OnRewarededAdWatched.Rise();
    EXPECT_FALSE(closed->blockingPanel->activeSelf());
    ASSERT_NE(runtime_->Find("LevelTile_21"), nullptr);
    EXPECT_TRUE(runtime_->Find("LevelTile_21")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(runtime_->Find("LevelTile_22")->GetComponent<Button>()->interactable)
        << "the rest of the world opens through play";

    // Saved: the next run finds the world open.
    GameModeProgress reread(GameMode::Rocket);
    EXPECT_TRUE(reread.GetLevelStatus(FirstLevelOfWorld(2)).isAdWatched);
    ads->OnRewarededAdWatched.Rise();  // a later advert pays no one here
}
