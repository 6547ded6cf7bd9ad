#pragma once
// The necromancer: while it lives, it calls dead enemies back. Each call waits, fades the bodies
// out as their tombstones rise, sends the raising energy from each body to where the enemy first
// stood, then fades them in standing there, alive again. One call runs at a time, and a call that
// has begun ends even if the necromancer dies meanwhile.
#include <vector>

#include "enemies/EnemyController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Animator;
class ParticleSystem;

class EnemyNecroBehaviour : public Component, public IEnemyNecromancer {
    VK_COMPONENT(EnemyNecroBehaviour)
public:
    static constexpr const char* kSummonState = "Necromancer_sumon_dead";
    static constexpr const char* kIdleState = "Necromancer_idle";
    static constexpr const char* kTravelEffectTemplate = "Prefabs/Props/RessurectParticles";

    std::vector<Ref<vk::EnemyController>> Enemies;  // everyone in the scene when it was made, itself too
    std::vector<Ref<vk::EnemyController>> DeadEnemies;
    std::vector<Ref<vk::EnemyController>> currentlyResurected;
    Ref<vk::EnemyController> EnemyController;  // the necromancer's own
    RoutineHandle ResurectRoutine;
    bool isRessurecting = false;
    bool RessurectAll = false;
    float appearingTime = 1.0f;
    float travelTime = 1.0f;
    float ressurectionDelay = 3.0f;
    Ref<ParticleSystem> RessurectParticles;

    void MaterializeBody(bool fadeOut);
    void MaterializationParticle();
    void TombStoneAppear();
    void TombstoneDestroy();
    void MaterializationTween(float value);
    void Resurection();
    void DisappearBody();
    void AppearBody();
    void MoveEnergy(float value);

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    Routine ResurrectionRun(std::vector<Ref<vk::EnemyController>> chosen);
    void PlayState(const char* state);
    void PlayOwnParticles();
    // The energy each raised body sends home, by position in currentlyResurected.
    std::vector<Ref<GameObject>> travelEffects_;
};

}  // namespace vk
