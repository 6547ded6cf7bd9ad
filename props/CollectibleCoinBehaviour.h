#pragma once
// A coin hanging in the level: it bobs, and anything that passes through it collects it once,
// adding its value to the room's coin counter and sending a sparkle trail up to the counter.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class CoinsCounter;
class SpriteRenderer;

class CollectibleCoinBehaviour : public Component {
    VK_COMPONENT(CollectibleCoinBehaviour)
public:
    std::string explosionParticles;
    std::string coinTrail;
    float animationAmplitude = 0.1f;
    int coinValue = 1;
    Ref<CoinsCounter> coinsCounter;
    Ref<SpriteRenderer> coinSR;

    // The room's coin counter. The room keeps it hidden until a level has coins, so finding it
    // shows it.
    static CoinsCounter* SceneCounter();

    void DestroyCoin();
    bool collected() const { return collected_; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;

private:
    bool collected_ = false;
};

}  // namespace vk
