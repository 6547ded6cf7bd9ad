#pragma once
// The 32 physics layers: their names and the collision matrix new physics worlds start with.
// This is project configuration, shared by every runtime of the process (the template loader
// resolves layer names through it). A world copies the matrix when it is created; changing a
// world's matrix at run time (PhysicsWorld::IgnoreLayerCollision) leaves the defaults alone.
// Layer 0 is "Default"; every other layer is unnamed until the game names it.
#include <cstdint>
#include <string>

namespace vk {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    // An empty name clears it. A name already used by another layer is refused (false, logged).
    static bool SetName(int layer, const std::string& name);
    // "" for an unnamed layer or a number outside 0..31.
    static const std::string& Name(int layer);
    // The layer's number, or -1 for an unknown or empty name.
    static int Find(const std::string& name);

    static void SetDefaultIgnore(int a, int b, bool ignore = true);
    static bool DefaultIgnore(int a, int b);
    // Bit j set: layer `layer` collides with layer j in new worlds.
    static std::uint32_t DefaultCollisionMask(int layer);

    // Only "Default" named, every layer collides with every other (tests start from here).
    static void ResetToDefaults();

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
};

}  // namespace vk
