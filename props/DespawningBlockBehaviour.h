#pragma once
// A solid block that a switch makes vanish: DespawnObject() leaves only its outline, which nothing
// touches.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Rigidbody2D;
class SpriteRenderer;

class DespawningBlockBehaviour : public Component {
    VK_COMPONENT(DespawningBlockBehaviour)
public:
    std::string outlineSprite;
    Ref<SpriteRenderer> sprCtrl;
    Ref<Rigidbody2D> rig;

    void DespawnObject();
    bool Despawned() const { return despawned_; }

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    bool despawned_ = false;
};

}  // namespace vk
