// The shot row: gold shots spent first, at most eight icons, "+N" for the rest.
#include <gtest/gtest.h>

#include "hud/UI_Bullet.h"
#include "hud/UI_BulletsList.h"
#include "platform/data/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {

class UI_BulletsListTest : public test::RuntimeFixture {
protected:
    // A row in a HUD canvas, as the game room has it.
    UI_BulletsList* Row() {
        GameObject* hud = runtime_->CreateObject("HUD");
        hud->AddComponent<Canvas>();
        hud->AddComponent<CanvasScaler>();
        GameObject* obj = Templates::Instantiate("Prefabs/UI/BulletsList", &hud->transform());
        return obj ? obj->GetComponent<UI_BulletsList>() : nullptr;
    }
    std::vector<std::string> Sprites(UI_BulletsList* row) {
        std::vector<std::string> out;
        for (auto& icon : row->Icons()) out.push_back(icon ? icon->Sprite() : "?");
        return out;
    }
    BulletSprites sprites_{BulletType::RifleBullet, "shot_bullet", "shot_bullet_gold", "shot_bullet"};
};

TEST_F(UI_BulletsListTest, ThreeOrdinaryAndTwoGoldShowFiveIconsAndTheFirstShotTakesTheLastGold) {
    UI_BulletsList* row = Row();
    ASSERT_NE(row, nullptr);
    row->InitializeBulletSprites(5, 2, sprites_);
    EXPECT_EQ(Sprites(row), (std::vector<std::string>{"shot_bullet", "shot_bullet", "shot_bullet",
                                                      "shot_bullet_gold", "shot_bullet_gold"}));
    EXPECT_EQ(row->CountText(), "");
    row->UseBullet();
    EXPECT_EQ(row->GoldBulletsLeft(), 1);
    EXPECT_EQ(Sprites(row).size(), 4u);
    EXPECT_EQ(Sprites(row).back(), "shot_bullet_gold");
}

TEST_F(UI_BulletsListTest, MoreShotsThanIconsShowACountUntilTheyFit) {
    UI_BulletsList* row = Row();
    ASSERT_NE(row, nullptr);
    row->InitializeBulletSprites(10, 7, sprites_);
    struct Step {
        size_t icons;
        const char* label;
    };
    const std::vector<Step> steps = {{8, "+2"}, {8, "+1"}, {8, ""}, {7, ""}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) row->UseBullet();
        EXPECT_EQ(row->Icons().size(), steps[i].icons);
        EXPECT_EQ(row->CountText(), steps[i].label);
    }
    // The row never goes below zero.
    for (int i = 0; i < 20; ++i) row->UseBullet();
    EXPECT_EQ(row->BulletsLeft(), 0);
    EXPECT_TRUE(row->Icons().empty());
}

}  // namespace

namespace {

// The row as the game room shows it, per shot kind: after each shot the icons left, ordinary ones
// first, gold ones after them, the last gold one going first.
TEST_F(UI_BulletsListTest, EachShotKindShowsItsOwnPicturesAndLosesTheLastGoldFirst) {
    const BulletSprites kinds[] = {
        {BulletType::RifleBullet, "shot_bullet", "shot_bullet_gold", "shot_bullet"},
        {BulletType::Grenade, "shot_grenade", "shot_grenade_gold", "shot_grenade"},
        {BulletType::Missile, "shot_rocket", "shot_rocket_gold", "shot_rocket"},
    };
    for (const BulletSprites& kind : kinds) {
        SCOPED_TRACE(kind.normalBulletSprite);
        UI_BulletsList* row = Row();
        ASSERT_NE(row, nullptr);
        row->InitializeBulletSprites(4, 2, kind);
        const std::string n = kind.normalBulletSprite, g = kind.goldBulletSprite;
        const std::vector<std::vector<std::string>> afterEachShot = {
            {n, n, g, g}, {n, n, g}, {n, n}, {n}, {}};
        for (size_t shot = 0; shot < afterEachShot.size(); ++shot) {
            SCOPED_TRACE(shot);
            if (shot > 0) row->UseBullet();
            EXPECT_EQ(Sprites(row), afterEachShot[shot]);
        }
        EXPECT_EQ(row->GoldBulletsLeft(), 0);
    }
}

// Icons go left to right in the order they were made, and the count label sits after the last
// one, as wide as its number needs.
TEST_F(UI_BulletsListTest, IconsRunLeftToRightWithTheCountAtTheEnd) {
    struct Case {
        int shots;
        const char* label;
        float width;
    };
    const Case cases[] = {{5, "", 0.0f}, {13, "+5", 90.0f}, {20, "+12", 140.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        UI_BulletsList* row = Row();
        ASSERT_NE(row, nullptr);
        row->InitializeBulletSprites(c.shots, 1, sprites_);
        Frames(1);  // the canvas lays the row out at its next pass
        ASSERT_TRUE(row->bulletsCount);
        auto* label = row->bulletsCount->GetComponent<RectTransform>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(row->CountText(), c.label);
        EXPECT_FLOAT_EQ(label->size().x, c.width);
        float lastRight = -1e9f;
        for (auto& icon : row->Icons()) {
            Rect r = icon->gameObject().GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(r.x, lastRight) << "icons overlap or run backwards";
            lastRight = r.x + r.width;
        }
        EXPECT_GE(label->ScreenRect().x, lastRight);
        const auto& siblings = row->bulletsCount->transform().parent()->children();
        EXPECT_EQ(siblings.back(), &row->bulletsCount->transform()) << "the label is last in layout order";
    }
}

}  // namespace
