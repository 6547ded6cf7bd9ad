#pragma once
// A wall that takes a number of bullet hits, shown as a number on it, and then breaks. Only
// bullets wear it down; blasts and bodies bounce off.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class TextMesh;

class DestructibleWall : public Component {
    VK_COMPONENT(DestructibleWall)
public:
    static constexpr int kTextSortingOrder = 50;

    int wallHealth = 3;
    Ref<TextMesh> text;
    std::string destructionParticles;

    void OnWallHit();
    void DestroyWall();
    void SetBoxHealthSprite();

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    bool destroyed_ = false;
};

}  // namespace vk
