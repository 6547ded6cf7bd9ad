#pragma once
// A wound area on a figure: a trigger box that shows one of its wound pictures (and a blood burst)
// when a bullet passes through it. After the wound was hidden it stays silent.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

struct BloodPartcilesObject;
class Collider2D;

class EnemyWound : public Component {
    VK_COMPONENT(EnemyWound)
public:
    static constexpr float kBloodLifetime = 2.0f;

    std::vector<Ref<GameObject>> woundRenderers;  // alternative pictures, inactive until shown
    std::string bloodPartcilesList;               // resource path of the blood effects asset
    std::shared_ptr<const BloodPartcilesObject> deathParticles;
    bool reactOnBullet = true;
    Ref<GameObject> activeWound;

    void EnableWound(bool withParticles);
    void DisableWound();

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
