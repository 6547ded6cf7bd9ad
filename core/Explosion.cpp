#include "core/Explosion.h"

#include "core/Explodable.h"
#include "core/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

int Explosion::Blast(const Settings& s) {
    // A copy: the reactions may create and destroy objects while we walk it.
    const std::vector<Collider2D*> hits = Physics2D::OverlapCircleAll(s.centre, s.radius);
    int reached = 0;
    for (Collider2D* collider : hits) {
        GameObject& object = collider->gameObject();
        if (object.isDestroyed()) continue;
        ++reached;
        if (!s.pushes || s.pushes(object)) {
            if (Rigidbody2D* body = object.GetComponent<Rigidbody2D>()) {
                const Vector2 offset = object.transform().position() - s.centre;
                if (s.push == Push::ForceByOffset)
                    body->AddForce(offset * s.power, ForceMode2D::Force);
                else
                    body->AddForce(offset.Normalized() * s.power, ForceMode2D::Impulse);
            }
        }
        if (s.tells && !s.tells(object)) continue;
        if (Explodable* explodable = object.GetComponent<Explodable>()) explodable->OnExplosion();
    }
    return reached;
}

bool Explosion::NotABullet(const GameObject& object) {
    return object.layer != GameData::BULLET_LAYER();
}

}  // namespace vk
