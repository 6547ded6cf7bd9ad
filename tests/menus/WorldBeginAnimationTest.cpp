// The world intro as the game ships it: the picture swings in, the background lights up, the
// texts fade in, and every world of the catalogue has its picture.
#include <gtest/gtest.h>

#include "levels/GameModeDataManager.h"
#include "menus/UI_WorldBegin.h"
#include "menus/WorldBeginAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/data/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// Holds the intro panel and its animation, which both sit on the same WorldBegin prefab object.
// Both pointers are null until Open succeeds, so a test has to call it first.
struct WorldBeginAnimationTest : test::HudFixture {
    UI_WorldBegin* intro = nullptr;
    WorldBeginAnimation* animation = nullptr;

    // The result goes into the members because gtest's ASSERT macros need a function that returns
    // void. The references are checked before InitializePanel, so a prefab that lacks one fails
    // here and not at a later dereference.
    void Open(int world) {
        GameObject* obj = Templates::Instantiate("Prefabs/UI/WorldBegin");
        ASSERT_NE(obj, nullptr);
        intro = obj->GetComponent<UI_WorldBegin>();
        animation = obj->GetComponent<WorldBeginAnimation>();
        ASSERT_TRUE(intro && animation);
        ASSERT_TRUE(animation->generalImage && animation->backgroundImage && animation->gridImage);
        ASSERT_FALSE(animation->texts.empty());
        intro->InitializePanel(world);
    }
    RectTransform* Card() const { return animation->generalImage->rectTransform(); }
};

}  // namespace

TEST_F(WorldBeginAnimationTest, SwingsInLightsUpAndFadesTheTextsIn) {
    Open(1);
    // Read before the first frame runs, since after that frame the card stands at its start
    // position. This copy is what the end of the swing is compared with.
    const Vector2 designed = Card()->anchoredPosition();
    Frames(1, 0.0f);
    const Vector2 size = Card()->size();
    EXPECT_EQ(animation->generalDestination, designed);
    // The start is built from the card's own size and not from its designed place: a 400 by 300
    // card would start at (400, -300).
    EXPECT_EQ(animation->generalStartPosition, (Vector2{size.x, -size.y}));
    EXPECT_EQ(Card()->anchoredPosition(), animation->generalStartPosition)
        << "nothing shows its end look early";
    EXPECT_FLOAT_EQ(Card()->transform().localRotation(), WorldBeginAnimation::kSwingStartAngle);
    EXPECT_EQ(animation->backgroundImage->color, animation->backgroundStartColor);
    EXPECT_EQ(animation->gridImage->color, animation->gridStartColor);
    for (const auto& text : animation->texts) EXPECT_EQ(text->color.a, 0.0f);

    // Half a second in, the angle has to lie strictly between the start angle and zero.
    Seconds(0.5f);
    const float angle = Card()->transform().localRotation();
    EXPECT_GT(angle, WorldBeginAnimation::kSwingStartAngle);
    EXPECT_LT(angle, 0.0f) << "half way through the swing";

    // Three seconds have run in total by now, and every value has to equal its end value exactly.
    Seconds(2.5f);
    EXPECT_EQ(Card()->anchoredPosition(), designed);
    EXPECT_FLOAT_EQ(Card()->transform().localRotation(), 0.0f);
    EXPECT_EQ(animation->backgroundImage->color, animation->backgroundEndColor);
    EXPECT_EQ(animation->gridImage->color, animation->gridEndColor);
    for (const auto& text : animation->texts) EXPECT_EQ(text->color.a, 1.0f);
}

TEST_F(WorldBeginAnimationTest, EveryStandardWorldHasItsPictureAndTitle) {
    const GameModeData* standard = GameModeDataManager::instance()->GetGameModeData(GameMode::Standard);
    ASSERT_NE(standard, nullptr);
    for (const WorldData& world : standard->GetWorlds()) {
        SCOPED_TRACE("world " + std::to_string(world.worldId));
        Open(world.worldId);
        // World ids count from 1 and the picture list from 0, so world 3 uses entry 2. The size is
        // asserted first to keep that index in range.
        ASSERT_GE(static_cast<int>(intro->worldImages.size()), world.worldId);
        EXPECT_EQ(intro->worldImage->sprite, intro->worldImages[static_cast<size_t>(world.worldId - 1)]);
        EXPECT_EQ(intro->worldImage->sprite, "background_world" + std::to_string(world.worldId));
        EXPECT_NE(intro->worldIdText->text.find(std::to_string(world.worldId)), std::string::npos);
        EXPECT_FALSE(intro->worldNameText->text.empty());
        // Open instantiates a new panel on each pass, so the old one is destroyed and a frame is
        // run before the next world.
        runtime_->Destroy(&intro->gameObject());
        Frames(1);
    }
}
