#pragma once
// The blast every explosive shares (crates, cannonballs, grenades, rockets): find every collider
// overlapping a circle, push the bodies that may be pushed, and tell each collider's object through
// its Explodable. Chain reactions run inside the call; objects already destroyed earlier in the
// frame (a crate the chain has used up) are passed over.
#include <functional>

#include "platform/core/Math.h"

namespace vk {

class GameObject;

class Explosion {
public:
    enum class Push {
        // A force for one physics step of (object position - centre) x power: farther bodies
        // inside the radius get more.
        ForceByOffset,
        // An impulse of power along the unit vector from the centre to the object.
        ImpulseAlongDirection,
    };

    struct Settings {
        Vector2 centre;
        float radius = 2.0f;
        float power = 5000.0f;
        Push push = Push::ForceByOffset;
        // Which objects the blast may push (all when empty); the object must also have a body.
        std::function<bool(const GameObject&)> pushes;
        // Which objects it tells (all with an Explodable when empty).
        std::function<bool(const GameObject&)> tells;
    };

    // Returns how many overlapping colliders it reached.
    static int Blast(const Settings& settings);

    // The rule most blasts use: anything but a bullet.
    static bool NotABullet(const GameObject& object);
};

}  // namespace vk
