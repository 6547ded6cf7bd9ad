#pragma once
// The game's fixed table: the physics layer names every level and template relies on, and the
// gameplay constants (lives, shots, star money, gems, prices).
#include <string>

namespace vk {

struct GameData {
    static inline const std::string BULLET_LAYER_NAME = "Bullet";
    static inline const std::string ENEMY_LAYER_NAME = "Enemy";
    static inline const std::string ROCKET_LAYER_NAME = "Rocket";
    static inline const std::string PLAYER_LAYER_NAME = "Player";
    static inline const std::string GRENADE_LAYER_NAME = "Grenade";
    static inline const std::string TRAMPOLINE_LAYER_NAME = "Trampoline";
    // The aim line bends only at prisms, so they get a layer of their own.
    static inline const std::string PRISM_LAYER_NAME = "Prism";
    // The figures' sensing areas (hit area, wounds) only ever react to shots, so they meet
    // nothing else: a ragdoll's own bones, floors and crates never wake them.
    static inline const std::string HIT_AREA_LAYER_NAME = "HitArea";

    static constexpr int PLAYER_LIFES = 2;
    static constexpr int NORMAL_BULLETS = 3;
    static constexpr int ZERO_STARS_MONEY = 0;
    static constexpr int ONE_STAR_MONEY = 100;
    static constexpr int TWO_STARS_MONEY = 200;
    static constexpr int THREE_STARS_MONEY = 300;
    static constexpr int GEMS_FOR_WORLD_END = 10;
    static constexpr int REVIVE_PRICE = 600;
    static constexpr int SKIP_LEVEL_PRICE = 10;

    // Layer numbers, looked up by name each time they are read (-1 when a layer is not defined).
    static int BULLET_LAYER();
    static int ENEMY_LAYER();
    static int ROCKET_LAYER();
    static int PLAYER_LAYER();
    static int GRENADE_LAYER();
    static int TRAMPOLINE_LAYER();
    static int PRISM_LAYER();
    static int HIT_AREA_LAYER();

    // Names the game's layers (8..15) and sets which of them pass through each other: bullets fly
    // through figures (their hit areas sense them) and through each other; thrown shots through
    // the thrower. Done once at process
    // start; tests that reset the layer table call it again.
    static void DefineLayers();
};

}  // namespace vk
