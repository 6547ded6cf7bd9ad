/*
 * Checks the game's collision layers through their accessors: each has its own number, and each
 * tested pair either collides or is ignored by default. The first test defines nothing itself, so
 * it relies on the table being filled before any test runs. The second empties the table and fills
 * it again, which leaves it usable for a test that follows in the same process.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/physics/PhysicsLayers.h"

using namespace vk;

// Every program starts with the game's layers; templates name them and bullets must pass through
// figures, or a shot would stop at the first enemy's body instead of its hit area.
TEST(GameData, LayersAreDefinedAtStartWithBulletsPassingThroughFigures) {
    const int layers[] = {GameData::BULLET_LAYER(), GameData::ENEMY_LAYER(),   GameData::ROCKET_LAYER(),
                          GameData::PLAYER_LAYER(), GameData::GRENADE_LAYER(), GameData::TRAMPOLINE_LAYER(),
                          GameData::PRISM_LAYER(),  GameData::HIT_AREA_LAYER()};
    for (int i = 0; i < 8; ++i) {
        EXPECT_GE(layers[i], 8) << i;
        // Comparing with earlier entries only covers each pair once: the third layer is checked
        // against the first two.
        for (int j = 0; j < i; ++j) EXPECT_NE(layers[i], layers[j]);
    }
    EXPECT_EQ(PhysicsLayers::Name(GameData::ENEMY_LAYER()), "Enemy");
    const int bullet = GameData::BULLET_LAYER();
    EXPECT_TRUE(PhysicsLayers::DefaultIgnore(bullet, bullet));
    EXPECT_TRUE(PhysicsLayers::DefaultIgnore(bullet, GameData::ENEMY_LAYER()));
    EXPECT_TRUE(PhysicsLayers::DefaultIgnore(bullet, GameData::PLAYER_LAYER()));
    EXPECT_FALSE(PhysicsLayers::DefaultIgnore(bullet, 0)) << "bullets ricochet off walls";
    EXPECT_FALSE(PhysicsLayers::DefaultIgnore(GameData::ENEMY_LAYER(), GameData::PLAYER_LAYER()));
    EXPECT_TRUE(PhysicsLayers::DefaultIgnore(GameData::GRENADE_LAYER(), GameData::PLAYER_LAYER()))
        << "a throw passes through its thrower";
    EXPECT_FALSE(PhysicsLayers::DefaultIgnore(GameData::ROCKET_LAYER(), GameData::PLAYER_LAYER()))
        << "but a bazooka's rocket hits him";
    const int hitArea = GameData::HIT_AREA_LAYER();
    for (int shot : {bullet, GameData::ROCKET_LAYER(), GameData::GRENADE_LAYER()})
        EXPECT_FALSE(PhysicsLayers::DefaultIgnore(hitArea, shot)) << "hit areas sense shots, layer " << shot;
    // Layer 0 holds the walls, so a hit area ignores walls, figures and other hit areas alike.
    for (int other : {0, GameData::ENEMY_LAYER(), GameData::PLAYER_LAYER(), hitArea})
        EXPECT_TRUE(PhysicsLayers::DefaultIgnore(hitArea, other)) << "and nothing else, layer " << other;
}

TEST(GameData, LayerLookUpFollowsTheTableEachTimeItIsRead) {
    PhysicsLayers::ResetToDefaults();
    // With the table emptied the name is not found and the accessor gives -1. A number remembered
    // from an earlier read would still come back here.
    EXPECT_EQ(GameData::BULLET_LAYER(), -1);
    GameData::DefineLayers();
    EXPECT_EQ(PhysicsLayers::Name(GameData::BULLET_LAYER()), "Bullet");
}
