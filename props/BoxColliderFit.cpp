/*
 * Sizes an object's box collider from its sprite's local rectangle.
 */
#include "props/BoxColliderFit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace vk::BoxColliderFit {

bool FitToSprite(GameObject& object, Vector2 colliderEdge) {
    auto* sprite = object.GetComponent<SpriteRenderer>();
    auto* box = object.GetComponent<BoxCollider2D>();
    Rect picture;
    if (!sprite || !box || !sprite->LocalRect(picture)) return false;
    // The margin comes off the whole width and height, not each side: 2 by 1 less 0.1 each gives
    // 1.9 by 0.9.
    box->SetSize({picture.width - colliderEdge.x, picture.height - colliderEdge.y});
    return true;
}

}  // namespace vk::BoxColliderFit
