/*
 * Spins an object and gives the same reaction to solid collisions and trigger overlaps. Both
 * callbacks lead to Touch, which judges the other object by its components, not by its layer.
 */
#include "props/DeadlySawBehaviour.h"

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "player/BulletBehaviour.h"
#include "player/GrenadeBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(DeadlySawBehaviour);

void DeadlySawBehaviour::Reflect(Reflector& r) {
    r.Field("rotationSpeed", rotationSpeed);
    r.Field("hitForce", hitForce);
}

// Scaling by frame time keeps the spin rate independent of the frame rate: 720 at 0.02 seconds
// turns it by 14.4.
void DeadlySawBehaviour::Update() {
    // Clockwise on screen.
    transform().SetRotation(transform().rotation() - rotationSpeed * Time::deltaTime());
}

void DeadlySawBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject) Touch(*collision.gameObject);
}

void DeadlySawBehaviour::OnTriggerEnter2D(Collider2D& other) {
    Touch(other.gameObject());
}

void DeadlySawBehaviour::Touch(GameObject& other) {
    // The three checks are independent, so an object carrying several of these components gets
    // several reactions, and one with none is left alone.
    if (EnemyController* enemy = other.GetComponent<EnemyController>())
        enemy->HitByDeadlySaw(transform().position(), hitForce);
    if (other.GetComponent<BulletBehaviour>()) Runtime::Current().Destroy(&other);
    if (GrenadeBehaviour* grenade = other.GetComponent<GrenadeBehaviour>()) grenade->Explode();
}

}  // namespace vk
