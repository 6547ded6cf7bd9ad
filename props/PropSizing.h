#pragma once
// Resizing helpers shared by the props that stretch along one axis (pads, beams, fields, pillars):
// one dimension changes, the other is kept.
#include "platform/core/Math.h"

namespace vk {

class BoxCollider2D;
class SpriteRenderer;

namespace PropSizing {
void SetWidth(SpriteRenderer* sprite, float width);
void SetHeight(SpriteRenderer* sprite, float height);
void SetWidth(BoxCollider2D* box, float width);
void SetHeight(BoxCollider2D* box, float height);
}  // namespace PropSizing

}  // namespace vk
