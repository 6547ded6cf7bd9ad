/*
 * Writes one dimension of a sprite or box and reads the other back from its current size. Null
 * targets are skipped, so callers can pass optional parts unchecked.
 */
#include "props/PropSizing.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace vk::PropSizing {

void SetWidth(SpriteRenderer* sprite, float width) {
    if (sprite) sprite->size = {width, sprite->size.y};
}

void SetHeight(SpriteRenderer* sprite, float height) {
    if (sprite) sprite->size = {sprite->size.x, height};
}

void SetWidth(BoxCollider2D* box, float width) {
    if (box) box->SetSize({width, box->size().y});
}

void SetHeight(BoxCollider2D* box, float height) {
    if (box) box->SetSize({box->size().x, height});
}

}  // namespace vk::PropSizing
