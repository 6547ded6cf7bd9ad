// The shot row: gold shots spent first, at most eight icons, "+N" for the rest.
#include <gtest/gtest.h>

#include "hud/UI_Bullet.h"
#include "hud/UI_BulletsList.h"
#include "platform/data/Templates.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {

class UI_BulletsListTest : public test::RuntimeFixture {
protected:
    UI_BulletsList* Row() {
        GameObject* obj = Templates::Instantiate("Prefabs/UI/BulletsList");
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
