#pragma once
// A block that is only an outline until a switch calls spawnBlock(): then it turns solid and takes
// part in the physics (it collides, and falls if its body is dynamic).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Rigidbody2D;
class SpriteRenderer;

class SpawningBlockBehaviour : public Component {
    VK_COMPONENT(SpawningBlockBehaviour)
public:
    std::string SpawnedBlock;
    Ref<SpriteRenderer> sprCtrl;
    Ref<Rigidbody2D> rigThis;

    void spawnBlock();
    bool Spawned() const { return spawned_; }

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    bool spawned_ = false;
};

}  // namespace vk
