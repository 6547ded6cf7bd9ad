#pragma once
// The throwing character of grenade and missile levels: turns the arm along the drag, previews the
// throw as a dotted arc, throws one shot from the hand on release, and loses a life to blasts.
// A missile character holds its launcher a quarter turn round from a thrower's arm.
#include <string>

#include "core/BulletType.h"
#include "core/LevelSize.h"
#include "levels/ThrowForceVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class CharacterAnimations;
class CharacterLifes;
class GrenadeBehaviour;
class ParticleSystem;
class ThrowTrajectory;

class CharacterWithGrenadeController : public Component {
    VK_COMPONENT(CharacterWithGrenadeController)
public:
    BulletType bulletType = BulletType::Grenade;
    Ref<GameObject> shootPoint;
    Ref<GameObject> armTransform;
    std::string grenadeTemplate = "Prefabs/Grenades/Grenade";
    std::string throwForceVariablesAsset = ThrowForceVariables::kAssetPath;
    ThrowForceVariables throwForceVariables;
    Ref<GrenadeBehaviour> loadedGrenade;
    Ref<ThrowTrajectory> throwTrajectory;
    Ref<CharacterLifes> characterLifes;
    Ref<ParticleSystem> bloodParticles;
    LevelSize levelSize = LevelSize::Small;
    Ref<CharacterAnimations> animations;

    void OnAimBegin(Vector2 dragVector);
    void OnAimUpdate(Vector2 dragVector);
    void OnAimEnd(Vector2 dragVector);
    void UpdateArm(Vector2 lookAt);
    void ShowTrajectory(Vector2 throwForce);
    void ThrowGrenade(Vector2 throwForce);
    GameObject* SpawnGrenade();
    void OnExplosion();
    void OnLifeLost(Vector2 position);
    void SpawnBlood(Vector2 position);

    // The arm's world rotation for a drag vector (degrees).
    float ArmAngle(Vector2 dragVector) const;
    // The impulse a drag vector throws with at this level's size.
    Vector2 ThrowImpulse(Vector2 dragVector) const;
    // Where throws start.
    Vector2 ShootPosition() const;
    // Mass of the projectile template's body (1 when it names none).
    float ProjectileMass() const;

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    float FacingSign() const;
    float templateMass_ = 1.0f;
};

}  // namespace vk
