// The skins menu in a runtime over the shipped catalogue: tiles grouped by grade and reused between
// tabs, a locked tile only previewed, an owned one equipped and saved at a press, the open tab not
// pressable again, and a skin won on the wheel opened from the menu showing as owned at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/PlayerCurrency.h"
#include "rewards/PrizePanelController.h"
#include "rewards/PrizeWheelController.h"
#include "rewards/PrizeWheelElement.h"
#include "rewards/PrizeWheelSpinning.h"
#include "rewards/SkinButton.h"
#include "rewards/SkinTypeButton.h"
#include "rewards/SkinsMenu.h"
#include "rewards/WheelGeometry.h"
#include "skins/SkinData.h"
#include "skins/SkinsManager.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// Takes its expected values from the catalogue and the atlases while it runs, so adding skins to
// the game does not break the counts. Tests press tiles directly and then compare three things:
// the tile's look, the skins manager's current skin and the profile on disk.
struct SkinsMenuTest : test::HudFixture {
    // The shared manager, not owned here. The menu works on the same one, so an unlock made
    // through it is what the tiles show after a refresh.
    SkinsManager* skins = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        skins = SkinsManager::instance();
    }
    SkinsMenu* OpenMenu() {
        SkinsMenu* menu = SkinsMenu::Open();
        Seconds(0.8f);  // in, and the tiles popped
        return menu;
    }
    // The menu's list also keeps tiles that are switched off and waiting for reuse, so its size is
    // not the number on show. Empty references are skipped.
    static std::vector<SkinButton*> ActiveTiles(SkinsMenu& menu) {
        std::vector<SkinButton*> tiles;
        for (const Ref<SkinButton>& b : menu.skinButtons)
            if (b && b->gameObject().activeSelf()) tiles.push_back(b.get());
        return tiles;
    }
    // Searches only the tiles on show, so a skin of the other tab is not found. It then records a
    // failure and returns null, which callers must check before using the tile.
    static SkinButton* TileOf(SkinsMenu& menu, const std::string& name) {
        for (SkinButton* tile : ActiveTiles(menu))
            if (tile->skinData && tile->skinData->name == name) return tile;
        ADD_FAILURE() << "no tile for " << name;
        return nullptr;
    }
    // Counts direct children only and leaves out the hidden ones, which may be tiles left over
    // from a fuller tab.
    static int ActiveChildren(const GameObject& holder) {
        int n = 0;
        for (Transform* child : holder.transform().children())
            if (child->gameObject().activeSelf()) ++n;
        return n;
    }
    // The catalogue's skins of a type and grade, counted the way the menu should show them.
    int CatalogueCount(SkinPartType type, SkinGrade grade) {
        const auto byType = skins->GetSkinsSplitedByType();
        auto it = byType.find(type);
        // A type that is missing from the catalogue counts as 0 skins, and its groups should then
        // be empty.
        if (it == byType.end()) return 0;
        return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                              [grade](const SkinData* s) { return s->skinGrade == grade; }));
    }
    // A locked skin of a type, the first in catalogue order.
    SkinData* FirstLocked(SkinPartType type) {
        // The map is local, but the pointers in it lead to the manager's skins, so the returned
        // one stays usable after the map is gone.
        const auto byType = skins->GetSkinsSplitedByType();
        if (auto it = byType.find(type); it != byType.end())
            for (SkinData* s : it->second)
                if (!s->isUnlocked) return s;
        ADD_FAILURE() << "every skin of that type is owned";
        return nullptr;
    }
    // Finds the atlas named by the skin's asset and asks it for the body sprite, the name the
    // menu's figure should show. Without an atlas the name is empty.
    std::string BodySpriteOf(const SkinData& skin) {
        const SpriteAtlas* atlas = Renderer::Of(*runtime_).sprites().FindAtlas(skin.assetObject);
        return atlas ? atlas->SpriteNameFor("body") : "";
    }
};

}  // namespace

TEST_F(SkinsMenuTest, TilesFillTheGradeGroupsOfTheOpenTabAndAreReusedByTheOther) {
    SkinsMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // One holder per grade. The grade's number is used as the index below, so the holders must
    // stand in the order common, silver, golden.
    ASSERT_EQ(menu->skinsButtonsHolders.size(), 3u);
    size_t most = 0;
    // Bodies come twice so that the return to a tab already seen is covered too, where new tiles
    // could pile up or old ones stay visible.
    for (SkinPartType type : {SkinPartType::Body, SkinPartType::Gun, SkinPartType::Body}) {
        SCOPED_TRACE(type == SkinPartType::Gun ? "guns" : "bodies");
        menu->ActivateButtonSetsForType(type);
        Seconds(0.5f);
        int shown = 0;
        for (SkinGrade grade : {SkinGrade::COMMON, SkinGrade::SILVER, SkinGrade::GOLDEN}) {
            const GameObject* holder = menu->skinsButtonsHolders[static_cast<size_t>(grade)].get();
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(ActiveChildren(*holder), CatalogueCount(type, grade))
                << "grade " << static_cast<int>(grade);
            shown += CatalogueCount(type, grade);
        }
        // The groups were checked one by one; this total also catches a tile left active outside
        // of them.
        EXPECT_EQ(static_cast<int>(ActiveTiles(*menu).size()), shown);
        for (SkinButton* tile : ActiveTiles(*menu)) EXPECT_EQ(tile->skinData->type, type);
        most = std::max(most, static_cast<size_t>(shown));
        for (const Ref<SkinTypeButton>& tab : menu->skinTypeButtons) {
            ASSERT_TRUE(tab);
            // The open tab cannot be pressed again; the other one can.
            EXPECT_EQ(tab->button->IsInteractable(), tab->skinType != type);
        }
    }
    // The tiles made must equal the larger tab, not the sum of both. With 10 bodies and 6 guns,
    // for example, that is 10 tiles and not 16.
    EXPECT_EQ(menu->skinButtons.size(), most) << "switching tabs reuses the tiles it made";
}

TEST_F(SkinsMenuTest, ALockedTileIsOnlyTriedOnAndAnOwnedOneIsEquippedAndSavedAtOnce) {
    SkinsMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Kept so that the later checks can tell whether the worn body has changed.
    SkinData* equipped = skins->CurrentSkin(SkinPartType::Body);
    ASSERT_NE(equipped, nullptr);
    SkinData* locked = FirstLocked(SkinPartType::Body);
    ASSERT_NE(locked, nullptr);

    SkinButton* lockedTile = TileOf(*menu, locked->name);
    ASSERT_NE(lockedTile, nullptr);
    const int clicks = ButtonSounds();
    lockedTile->ButtonPressed();
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    EXPECT_EQ(menu->bodyImage->sprite, BodySpriteOf(*locked)) << "tried on the figure";
    // Trying on changes the figure only; the skin worn in play stays the same until an owned tile
    // is pressed.
    EXPECT_EQ(skins->CurrentSkin(SkinPartType::Body), equipped);
    EXPECT_EQ(lockedTile->State(), SkinState::DEFAULT);
    EXPECT_TRUE(lockedTile->ItemBorder->gameObject().activeSelf()) << "the frame follows the press";
    SkinButton* equippedTile = TileOf(*menu, equipped->name);
    ASSERT_NE(equippedTile, nullptr);
    EXPECT_FALSE(equippedTile->ItemBorder->gameObject().activeSelf());
    const PlayerData before = prefs_->LoadFromFile();
    ASSERT_EQ(before.equippedSkins.size(), prefs_->playerData.equippedSkins.size());

    // Owned now (as a claim would make it): a press equips it and the profile on disk says so.
    skins->UnlockSkin(locked, true);
    // The unlock went straight to the manager, past the wheel and its panel, so the test has the
    // menu read the ownership again.
    menu->RefreshSkinButtons();
    EXPECT_EQ(lockedTile->State(), SkinState::OWNED);
    // The same call as before now equips, because the tile decides by ownership at the moment of
    // the press.
    lockedTile->ButtonPressed();
    EXPECT_EQ(skins->CurrentSkin(SkinPartType::Body), locked);
    EXPECT_EQ(lockedTile->State(), SkinState::EQUIPED);
    // One body is worn at a time, so equipping one must also update the tile of the other, which
    // was not pressed.
    EXPECT_EQ(equippedTile->State(), SkinState::OWNED) << "the body worn before is only owned now";
    EXPECT_EQ(lockedTile->ItemImage->sprite, lockedTile->equippedButtonSprite);
    EXPECT_EQ(equippedTile->ItemImage->sprite, equippedTile->ownedButtonSprite);
    EXPECT_EQ(menu->bodyImage->sprite, BodySpriteOf(*locked));
    // Loaded from the file right after the press, with no frame or further save in between.
    const PlayerData saved = prefs_->LoadFromFile();
    const bool savedEquipped = std::any_of(saved.equippedSkins.begin(), saved.equippedSkins.end(),
                                           [&](const SkinKeyValuePair& p) { return p.name == locked->name; });
    EXPECT_TRUE(savedEquipped) << "equipping saves the profile";
}

TEST_F(SkinsMenuTest, ASkinWonOnTheWheelOpenedFromTheMenuShowsAsOwnedOnceClaimed) {
    SkinsMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // A refund would show as coins here, but the landing is made by hand and needs none to start
    // with.
    PlayerCurrency::SetMoney(0);
    menu->OpenPrizeWheel();
    Seconds(0.7f);
    PrizeWheelController* wheel = runtime_->FindObjectOfType<PrizeWheelController>();
    ASSERT_NE(wheel, nullptr);
    // The wheel remembers the menu that opened it. The tile checks at the end depend on the menu
    // being updated after the claim, since this test never refreshes it.
    EXPECT_EQ(wheel->skinsMenu.get(), menu);
    // Land on the first body segment, as a finished spin would.
    auto body = std::find_if(wheel->prizeWheelElements.begin(), wheel->prizeWheelElements.end(),
                             [](PrizeWheelElement* e) { return e->type == PrizeWheelElementType::Skin; });
    ASSERT_NE(body, wheel->prizeWheelElements.end());
    ASSERT_NE((*body)->skin, nullptr);
    const std::string won = (*body)->skin->name;
    // Finding this tile needs the body tab to be on show, which is the tab the menu opens with.
    SkinButton* tile = TileOf(*menu, won);
    ASSERT_NE(tile, nullptr);
    // Also confirms that the skin is not owned yet; otherwise the landing would be a duplicate and
    // the change below would prove nothing.
    EXPECT_EQ(tile->State(), SkinState::DEFAULT);
    // The disc turns opposite to the pointer's angle: a centre of 127.5 needs a rotation of 232.5.
    // This has to come before the selection, which reads the disc as it stands.
    wheel->spinningController->transform().SetLocalRotation(
        WheelGeometry::Normalized(360.0f - (*body)->GetElementRotation()));
    wheel->FindSelectedElement();
    PrizePanelController* panel = runtime_->FindObjectOfType<PrizePanelController>();
    ASSERT_NE(panel, nullptr);
    Seconds(1.5f);
    panel->OnOkButtonPressed();
    // Checked with no frame in between, so the tile must change within the confirm itself and not
    // when the wheel closes.
    EXPECT_EQ(tile->State(), SkinState::OWNED);
    EXPECT_EQ(tile->ItemImage->sprite, tile->ownedButtonSprite) << "the tile's look follows the claim";
    // A claim only adds to what is owned. The body worn at the start stays on until the player
    // presses the new tile.
    EXPECT_EQ(skins->CurrentSkin(SkinPartType::Body)->name, "skin_001_body") << "won, not worn";
}
