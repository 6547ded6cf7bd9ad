#pragma once
// A beam along its origin's down axis that stops at the first obstacle its ray sees (rayMask) and
// reacts to objects carrying a LaserEffector that enter it. All lasers of a level share one idle
// hum and one contact loop; the loop sounds while any beam is blocked or touched.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace vk {

class BoxCollider2D;
class Collider2D;
class SpriteRenderer;

class LaserBehaviour : public Component {
    VK_COMPONENT(LaserBehaviour)
public:
    static constexpr float kMaxDistance = 20.0f;
    static constexpr float kContactTolerance = 0.2f;
    static constexpr const char* kIdleSound = "snd_laser_idle_loop";
    static constexpr const char* kContactSound = "snd_laser_collision_loop";

    static inline thread_local bool SoundPlaying = false;
    static inline thread_local int InteractionSoundPlaying = 0;
    static inline thread_local std::vector<Ref<LaserBehaviour>> LaserSoundBehaviours;

    bool PerformExplosion = false;
    Ref<GameObject> beamTransform;
    Ref<SpriteRenderer> beamSpriteRenderer;
    Ref<SpriteRenderer> shineSpriteRenderer;
    Ref<BoxCollider2D> beamCollider;
    Ref<GameObject> laserEndParticles;
    float initialDistance = 0.0f;
    // What stops the beam; the beam's own trigger never does.
    LayerMask rayMask = LayerMask::kEverything;

    float BeamDistance() const;

    static void PlayLaserIdleSound();
    void PauseLaserIdleSound();
    void PlayInteractionSound();
    void StopSoundPlaying();
    void UpdateBeamSize();
    void SetBeamSize(float distance);
    void PlayBeamSound();
    void UpdateBeam();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;

private:
    bool InSoundList() const;
};

}  // namespace vk
