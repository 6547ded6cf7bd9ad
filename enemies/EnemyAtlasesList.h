#pragma once
// The enemy atlas of every world, world 1 first (an asset loaded by resource path).
#include <memory>
#include <string>
#include <vector>

namespace vk {

class Reflector;

struct EnemyAtlasesList {
    std::vector<std::string> enemyAtlases;  // atlas names in assets/Sprites/sprites.json

    // The atlas name for a world (numbered from 1); "" (logged) when the list has no such world.
    std::string GetEnemySkinAtlasForWorld(int worldId) const;
    void Reflect(Reflector& r);

    // Null (logged) when the asset is missing or malformed.
    static std::shared_ptr<const EnemyAtlasesList> Load(const std::string& resourcePath);
};

}  // namespace vk
