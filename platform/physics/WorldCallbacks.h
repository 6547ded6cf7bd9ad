#pragma once
// Box2D world callbacks other than contacts (physics sources only).
#include <box2d/box2d.h>

namespace vk {

class PhysicsWorld;

// The 32 x 32 layer matrix: Box2D's own filter has only 16 category bits.
class LayerCollisionFilter final : public b2ContactFilter {
public:
    explicit LayerCollisionFilter(const PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const PhysicsWorld& world_;
};

// Box2D destroys a body's joints and fixtures with it; the components holding them let go.
class PhysicsDestructionListener final : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};

}  // namespace vk
