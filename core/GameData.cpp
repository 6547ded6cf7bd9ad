#include "core/GameData.h"

#include "platform/physics/PhysicsLayers.h"

namespace vk {
namespace {

constexpr int kFirstGameLayer = 8;  // 0..7 stay for the engine's own layers

// Every program built on the game code starts with the layers defined.
[[maybe_unused]] const bool gLayersDefined = [] {
    GameData::DefineLayers();
    return true;
}();

}  // namespace

int GameData::BULLET_LAYER() {
    return PhysicsLayers::Find(BULLET_LAYER_NAME);
}
int GameData::ENEMY_LAYER() {
    return PhysicsLayers::Find(ENEMY_LAYER_NAME);
}
int GameData::ROCKET_LAYER() {
    return PhysicsLayers::Find(ROCKET_LAYER_NAME);
}
int GameData::PLAYER_LAYER() {
    return PhysicsLayers::Find(PLAYER_LAYER_NAME);
}
int GameData::GRENADE_LAYER() {
    return PhysicsLayers::Find(GRENADE_LAYER_NAME);
}
int GameData::TRAMPOLINE_LAYER() {
    return PhysicsLayers::Find(TRAMPOLINE_LAYER_NAME);
}
int GameData::PRISM_LAYER() {
    return PhysicsLayers::Find(PRISM_LAYER_NAME);
}
int GameData::HIT_AREA_LAYER() {
    return PhysicsLayers::Find(HIT_AREA_LAYER_NAME);
}

void GameData::DefineLayers() {
    const std::string* names[] = {&BULLET_LAYER_NAME, &ENEMY_LAYER_NAME,   &ROCKET_LAYER_NAME,
                                  &PLAYER_LAYER_NAME, &GRENADE_LAYER_NAME, &TRAMPOLINE_LAYER_NAME,
                                  &PRISM_LAYER_NAME,  &HIT_AREA_LAYER_NAME};
    int layer = kFirstGameLayer;
    for (const std::string* name : names) PhysicsLayers::SetName(layer++, *name);
    const int bullet = BULLET_LAYER();
    PhysicsLayers::SetDefaultIgnore(bullet, bullet);
    PhysicsLayers::SetDefaultIgnore(bullet, ENEMY_LAYER());
    PhysicsLayers::SetDefaultIgnore(bullet, PLAYER_LAYER());
    // A throw leaves the hand inside the thrower's own outline; it must not glance off him.
    PhysicsLayers::SetDefaultIgnore(GRENADE_LAYER(), PLAYER_LAYER());
    const int hitArea = HIT_AREA_LAYER();
    for (int other = 0; other < PhysicsLayers::kCount; ++other)
        if (other != bullet && other != ROCKET_LAYER() && other != GRENADE_LAYER())
            PhysicsLayers::SetDefaultIgnore(hitArea, other);
}

}  // namespace vk
