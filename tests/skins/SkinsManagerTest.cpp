// The skin catalogue with the profile: which skins are owned and equipped after loading, what
// equipping and unlocking write back, set prices, the character dressed in the equipped skins, and
// the shipped catalogue's art being there for every entry.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/data/Templates.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "skins/CharacterSkin.h"
#include "skins/SkinsManager.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// Two bodies and two guns, a default of each, and a three-member set.
const char* const kCatalogue = R"({
  "sets": [{"name": "Trio", "prices": [900, 600, 300], "previewImage": "p"}],
  "skins": [
    {"name": "skin_001_body", "type": 2, "assetObject": "skin_001_body", "isDefault": true},
    {"name": "skin_001_gun", "type": 3, "assetObject": "skin_001_gun", "isDefault": true},
    {"name": "skin_002_body", "type": 2, "assetObject": "skin_010_body", "skinGrade": 2, "set": "Trio"},
    {"name": "skin_002_gun", "type": 3, "assetObject": "skin_010_gun", "skinGrade": 2, "set": "Trio"},
    {"name": "skin_003_gun", "type": 3, "assetObject": "skin_005_gun", "set": "Trio"}
  ]})";

// Tests run in a fixed order: pick the catalogue, fill in the profile, then call Manager(),
// because the reload is what brings both in. Tests that skip UseFixtureCatalogue work on the
// shipped catalogue.
struct SkinsTest : test::HudFixture {
    // Must come before Manager(). The stream is a temporary, so the file is complete and closed
    // when this returns.
    void UseFixtureCatalogue() { std::ofstream(root_ / "SkinsList.json") << kCatalogue; }
    // Reloads on each call, so changes made to the profile since the last call take effect. A test
    // that wants to keep what it has equipped or unlocked holds on to the reference instead of
    // calling this again.
    SkinsManager& Manager() {
        SkinsManager* m = SkinsManager::instance();
        m->Reload();
        return *m;
    }
    // A missing skin becomes a readable name, so that a failed comparison prints text instead of
    // following a null pointer.
    std::string Current(SkinsManager& m, SkinPartType type) {
        SkinData* s = m.CurrentSkin(type);
        return s ? s->name : "<none>";
    }
    // Gives the profile in memory by reference; what has reached the file is read separately with
    // LoadFromFile.
    PlayerData& Profile() { return prefs_->playerData; }
};

}  // namespace

TEST_F(SkinsTest, LoadingTakesTheDefaultsThenTheProfilesPairsAndOwnedNames) {
    UseFixtureCatalogue();
    // The two lists go into the profile before the reload, and the remaining fields are what must
    // come out of it.
    struct Case {
        const char* what;
        std::vector<SkinKeyValuePair> equipped;
        std::vector<std::string> owned;
        const char* body;
        const char* gun;
        std::vector<std::string> ownedAfter;
    };
    // The second row lists the gun before the body, yet the owned names come out in catalogue
    // order. In the third row skin_099_gun is in no catalogue, so the default gun stays, while
    // skin_003_gun beside it is still unlocked. The last row shows that being equipped does not
    // make a skin owned.
    const Case cases[] = {
        {"new profile", {}, {}, "skin_001_body", "skin_001_gun", {"skin_001_body", "skin_001_gun"}},
        {"equipped and owned",
         {{SkinPartType::Gun, "skin_002_gun"}, {SkinPartType::Body, "skin_002_body"}},
         {"skin_002_gun", "skin_002_body"},
         "skin_002_body",
         "skin_002_gun",
         {"skin_001_body", "skin_001_gun", "skin_002_body", "skin_002_gun"}},
        {"unknown names are skipped",
         {{SkinPartType::Gun, "skin_099_gun"}},
         {"skin_099_gun", "skin_003_gun"},
         "skin_001_body",
         "skin_001_gun",
         {"skin_001_body", "skin_001_gun", "skin_003_gun"}},
        {"equipped without being owned stays equipped",
         {{SkinPartType::Gun, "skin_003_gun"}},
         {},
         "skin_001_body",
         "skin_003_gun",
         {"skin_001_body", "skin_001_gun"}},
    };
    // The cases share one manager, so a reload must also forget the case before: skin_002_gun,
    // owned in the second row, must be locked again in the third.
    for (const Case& c : cases) {
        Profile().equippedSkins = c.equipped;
        Profile().unlockedSkinsNames = c.owned;
        SkinsManager& m = Manager();
        EXPECT_EQ(Current(m, SkinPartType::Body), c.body) << c.what;
        EXPECT_EQ(Current(m, SkinPartType::Gun), c.gun) << c.what;
        std::vector<std::string> owned;
        for (const SkinData& s : *m.skins)
            if (s.isUnlocked) owned.push_back(s.name);
        EXPECT_EQ(owned, c.ownedAfter) << c.what;
    }
}

TEST_F(SkinsTest, EquippingWritesOnePairPerTypeAndSavesUnlockingKeepsOneName) {
    UseFixtureCatalogue();
    Profile().equippedSkins = {{SkinPartType::Body, "skin_001_body"}};
    SkinsManager& m = Manager();
    std::vector<std::string> announced;
    // The same owner and key are needed to unregister. The handler writes to a local vector, so it
    // has to be removed before the test returns.
    SkinsManager::OnSkinEquipped.Register(this, "test", [&](SkinData* s) { announced.push_back(s->name); });

    m.EquipSkin(m.GetSkinData("skin_002_gun"));   // no gun pair yet: one is appended
    m.EquipSkin(m.GetSkinData("skin_002_body"));  // the body pair takes the new name
    // Unlocked twice to show that a name already owned is not stored again. Neither call is
    // announced as an equip.
    m.UnlockSkin("skin_002_gun");
    m.UnlockSkin("skin_002_gun");
    SkinsManager::OnSkinEquipped.Unregister(this, "test");

    EXPECT_EQ(announced, (std::vector<std::string>{"skin_002_gun", "skin_002_body"}));
    // The test never saves by itself, so finding the changes in the file shows that equipping and
    // unlocking wrote them.
    const PlayerData saved = prefs_->LoadFromFile();
    // The pairs keep their places: the body pair was there first and stays at index 0 with its new
    // name, although the gun was equipped before it.
    ASSERT_EQ(saved.equippedSkins.size(), 2u);
    EXPECT_EQ(saved.equippedSkins[0].type, SkinPartType::Body);
    EXPECT_EQ(saved.equippedSkins[0].name, "skin_002_body");
    EXPECT_EQ(saved.equippedSkins[1].type, SkinPartType::Gun);
    EXPECT_EQ(saved.equippedSkins[1].name, "skin_002_gun");
    // The body skin was equipped but not unlocked, so it is absent here, and so are the defaults,
    // which are owned without being listed in the profile.
    EXPECT_EQ(saved.unlockedSkinsNames, std::vector<std::string>{"skin_002_gun"});
    EXPECT_TRUE(m.IsUnlocked("skin_002_gun"));
    EXPECT_TRUE(m.IsEquipped(m.GetSkinData("skin_002_body")));
    EXPECT_FALSE(m.IsEquipped(m.GetSkinData("skin_001_body")));
    // The types in the order they entered the set: the defaults' body first, then the gun.
    EXPECT_EQ(m.GetCurrentSkinsNameForAnalytics(), "skin_002_body;skin_002_gun;");
}

TEST_F(SkinsTest, SetPriceFallsWithEachOwnedMemberAndIsFreeOnceAllAreOwned) {
    UseFixtureCatalogue();
    SkinsManager& m = Manager();
    SetData* set = m.GetSkinData("skin_002_body")->set;
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->skinsData.size(), 3u);
    // Not the catalogue's order, so a price tied to particular members instead of to their number
    // would show up.
    const char* order[] = {"skin_002_body", "skin_003_gun", "skin_002_gun"};
    // The index is the number of members owned. The first three prices are the fixture set's own
    // list, and the 0 stands for a complete set.
    const int prices[] = {900, 600, 300, 0};
    // Checks come before the unlock, so the loop needs a fourth pass to look at the full set, and
    // that pass has nothing left to unlock.
    for (int owned = 0; owned <= 3; ++owned) {
        EXPECT_EQ(set->GetUnlockedData(), std::make_pair(owned, 3));
        EXPECT_EQ(set->GetActualPrice(), prices[owned]) << owned << " owned";
        EXPECT_EQ(set->IsUnlocked(), owned == 3);
        if (owned < 3) m.UnlockSkin(m.GetSkinData(order[owned]), false);
    }
    EXPECT_FALSE(set->IsEquipped());
    // The body goes on first, then skin_003_gun, then skin_002_gun, which takes the other gun's
    // place. One member is therefore left off although all three are owned.
    for (const char* name : order) m.EquipSkin(m.GetSkinData(name));
    EXPECT_FALSE(set->IsEquipped()) << "two guns cannot be equipped at once";
    const auto byType = m.GetSkinsSplitedByType();
    ASSERT_EQ(byType.size(), 2u);
    EXPECT_EQ(byType.begin()->first, SkinPartType::Body);
    // The default gun belongs to no set but still counts in its type, which makes three.
    EXPECT_EQ(byType.at(SkinPartType::Gun).size(), 3u);
    // A skin without a set has an entry holding null; at() would throw if the entry were not there
    // at all.
    EXPECT_EQ(m.GetSkinSetDictionary().at(m.GetSkinData("skin_001_gun")), nullptr);
    EXPECT_EQ(m.GetSkinSetDictionary().at(m.GetSkinData("skin_003_gun")), set);
}

TEST_F(SkinsTest, TheCharacterWearsTheEquippedSkinsAndABodySkinLeavesTheGun) {
    // These skins are not in the fixture catalogue, so this test needs the shipped one. The
    // profile must be filled before the reload, and the reload done before the character is
    // created.
    Profile().equippedSkins = {{SkinPartType::Gun, "skin_010_gun"}, {SkinPartType::Body, "skin_007_body"}};
    Manager();
    GameObject* character = Templates::Instantiate("Prefabs/Player/Character");
    ASSERT_NE(character, nullptr);
    // The character gets one frame before its renderers are read, and the test makes no equip call
    // up to that point, so the sprites come from the profile's choice.
    Frames(1, 0.02f);
    auto* skin = character->GetComponent<CharacterSkin>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->gunRenderer->sprite, "skin_010_gun");
    // One body skin dresses two renderers, with _arm and _torso added to a shared name, while the
    // gun has a single sprite.
    EXPECT_EQ(skin->armRenderer->sprite, "skin_007_body_arm");
    EXPECT_EQ(skin->torsoRenderer->sprite, "skin_007_body_torso");

    // Called on the character's own component and not on the manager. Both body renderers must
    // change together and the gun must keep its sprite.
    skin->EquipSkin(SkinsManager::instance()->GetSkinData("skin_003_body"));
    EXPECT_EQ(skin->armRenderer->sprite, "skin_003_body_arm");
    EXPECT_EQ(skin->torsoRenderer->sprite, "skin_003_body_torso");
    EXPECT_EQ(skin->gunRenderer->sprite, "skin_010_gun");
}

TEST_F(SkinsTest, EveryShippedSkinHasItsArtAndTheCatalogueCoversGradesAndSets) {
    SkinsManager& m = Manager();
    SpriteLibrary& sprites = Renderer::Of(*runtime_).sprites();
    // regex_match has to cover the whole name, so a fourth digit or an added suffix fails.
    const std::regex pattern("skin_[0-9]{3}_(body|gun)");
    std::set<SkinGrade> bodyGrades, gunGrades;
    // Skins of one set point to the same SetData, so collecting the pointers counts different sets
    // and not their members.
    std::set<const SetData*> sets;
    int bodies = 0, guns = 0, defaults = 0;
    for (const SkinData& s : *m.skins) {
        EXPECT_TRUE(std::regex_match(s.name, pattern)) << s.name;
        EXPECT_NE(sprites.Find(s.previewImage), nullptr) << s.name;
        if (s.type == SkinPartType::Body) {
            ++bodies;
            bodyGrades.insert(s.skinGrade);
            // A body skin is an atlas with three named parts, a gun a single sprite. A missing
            // atlas has to stop the test, since its parts are looked up through the pointer next.
            const SpriteAtlas* atlas = sprites.FindAtlas(s.assetObject);
            ASSERT_NE(atlas, nullptr) << s.name;
            for (const char* part : {"body", "arm", "main_panel"})
                EXPECT_NE(atlas->GetSprite(part), nullptr) << s.name << " " << part;
        } else {
            ++guns;
            gunGrades.insert(s.skinGrade);
            EXPECT_NE(sprites.Find(s.assetObject), nullptr) << s.name;
        }
        if (s.isDefault) ++defaults;
        if (s.set) sets.insert(s.set);
    }
    // The number of skins and sets may grow without touching this test, but the grades and the
    // defaults are exact.
    EXPECT_GE(bodies, 12);
    EXPECT_GE(guns, 12);
    EXPECT_EQ(bodyGrades.size(), 3u);
    EXPECT_EQ(gunGrades.size(), 3u);
    EXPECT_GE(sets.size(), 2u);
    EXPECT_EQ(defaults, 2) << "one default body and one default gun";
}
