#pragma once
// A spinning saw: throws an enemy it touches away, eats bullets and sets off grenades.
#include "platform/core/Component.h"

namespace vk {

class GameObject;

class DeadlySawBehaviour : public Component {
    VK_COMPONENT(DeadlySawBehaviour)
public:
    float rotationSpeed = 720.0f;
    float hitForce = 10.0f;

    // What touching the saw does to `other`.
    void Touch(GameObject& other);

    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
